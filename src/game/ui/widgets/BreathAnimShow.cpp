/*
 * Builds one looping tween sequence from weights: LoopSplit divides the loop into beat and rest,
 * and Build shares the beat among the segments. Every scale is a multiple of the one the node had
 * when enabled, which OnDisable puts back.
 */
#include "game/ui/widgets/BreathAnimShow.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <numeric>

FIELDS(BreathAnimShow, FIELD(minScale), FIELD(maxScale), FIELD(loopDuration), FIELD(inLoopBreathShapeWeight),
       FIELD(inLoopPauseAtOneWeight));

namespace {

constexpr float kShortest = 0.0001f;

}

BreathAnimShow::Split BreathAnimShow::LoopSplit() const {
    const float loop = std::max(loopDuration, 0.1f);
    const int shares = inLoopBreathShapeWeight + inLoopPauseAtOneWeight;
    // Without usable weights the split falls back to 31 to 69, which also avoids dividing by zero.
    if (shares <= 0) return {loop * 31 / 100, loop * 69 / 100};
    return {loop * float(inLoopBreathShapeWeight) / float(shares),
            loop * float(inLoopPauseAtOneWeight) / float(shares)};
}

float BreathAnimShow::TargetFactorForSegment(int i, float minScale, float maxScale) {
    switch (i % 3) {
    case 0: return minScale;
    case 1: return maxScale;
    default: return 1;
    }
}

void BreathAnimShow::OnEnable() {
    // Must come before Build, which multiplies this scale into its targets.
    baseLocalScale = node->LocalScale();
    Build();
}

void BreathAnimShow::OnDisable() {
    // Killed first, so that no tween writes over the restored scale.
    seq.Kill();
    node->SetLocalScale(baseLocalScale);
}

void BreathAnimShow::Build() {
    seq.Kill();
    const int weights = std::accumulate(kSegmentTimeWeights.begin(), kSegmentTimeWeights.end(), 0);
    if (weights <= 0) return;
    const Split split = LoopSplit();
    Tween sequence = Tween::Sequence();
    for (int i = 0; i < int(kSegmentTimeWeights.size()); ++i) {
        // With the default values the beat lasts about 1.033 seconds, and the first segment gets
        // 10/62 of it, about 0.167.
        const float seconds = split.breath * float(kSegmentTimeWeights[size_t(i)]) / float(weights);
        if (seconds <= kShortest) continue;
        sequence.Append(Tween::Scale(node, baseLocalScale * TargetFactorForSegment(i, minScale, maxScale), seconds)
                            .SetEase(Ease::Linear));
    }
    if (split.pause > kShortest) sequence.AppendInterval(split.pause);
    seq = sequence.SetLoops(-1).SetTarget(node);
}
