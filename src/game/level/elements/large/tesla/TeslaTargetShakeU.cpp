#include "game/level/elements/large/tesla/TeslaTargetShakeU.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/motion/TweenUEx.h"

#include <unordered_map>

namespace TeslaTargetShakeU {
namespace {

constexpr float kSeconds = 1, kStrength = 0.02f, kRandomness = 60;
constexpr int kVibrato = 12;

// Shared by every Tesla, the duck and the train: one snapshot for each shaking node.
std::unordered_map<Ref<Node>, ShakeSnapshot>& Snapshots() {
    static std::unordered_map<Ref<Node>, ShakeSnapshot> snapshotByTransform;
    return snapshotByTransform;
}

} // namespace

std::string GetTweenId(Ref<Node> target) {
    return "TeslaTargetShake_" + std::to_string(target ? target->GetObjectId().Key() : 0);
}

bool IsShaking(Ref<Node> target) { return target && Snapshots().contains(target); }

void Play(Ref<Node> target) {
    if (!target || IsShaking(target)) return;
    Snapshots()[target] = {target->LocalPosition(), target->LocalScale(), target->LocalRotation()};
    const std::string id = GetTweenId(target);
    TweenUEx::DOShakePositionU(target, kSeconds, kStrength, kVibrato, kRandomness, false, false)
        .SetLoops(Tween::kEndless, LoopType::Restart)
        .SetId(id);
    TweenUEx::DOShakeScaleU(target, kSeconds, kStrength, kVibrato, kRandomness, false)
        .SetLoops(Tween::kEndless, LoopType::Restart)
        .SetId(id);
}

void Stop(Ref<Node> target, bool restoreSnapshot) {
    // Snapshots of nodes that have gone stay until their stop, which then only drops them.
    auto& snapshots = Snapshots();
    for (auto it = snapshots.begin(); it != snapshots.end();) it = it->first ? std::next(it) : snapshots.erase(it);
    // Only a node with a snapshot has shake tweens: every piece that starts to fall comes through here.
    const auto found = target ? snapshots.find(target) : snapshots.end();
    if (found == snapshots.end()) return;
    Tween::KillAll(GetTweenId(target));
    const ShakeSnapshot snapshot = found->second;
    snapshots.erase(found);
    if (restoreSnapshot) target->SetLocalPosition(snapshot.localPosition);
    target->SetLocalScale(snapshot.localScale);
    target->SetLocalRotation(snapshot.localRotation);
}

} // namespace TeslaTargetShakeU
