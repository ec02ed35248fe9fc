// Makes a window object breathe while it shows: a double beat of its scale (shrink, swell, back, twice) and then a
// rest at its own scale, looped. Hidden, it stands at that scale again.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <array>

class BreathAnimShow final : public Component {
public:
    float minScale = 0.92f;
    float maxScale = 1.1f;
    float loopDuration = 3.333f; // below 0.1 counts as 0.1
    int inLoopBreathShapeWeight = 31;
    int inLoopPauseAtOneWeight = 69;
    static constexpr std::array<int, 6> kSegmentTimeWeights = {10, 14, 8, 8, 14, 8};

    // The seconds of the beat and of the rest in one loop.
    struct Split {
        float breath = 0;
        float pause = 0;
    };
    Split LoopSplit() const;
    // The scale factor segment `i` of the beat ends at.
    static float TargetFactorForSegment(int i, float minScale, float maxScale);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();

    Vec3 baseLocalScale{1};
    Tween seq;

    COMPONENT(BreathAnimShow, Component);
};
