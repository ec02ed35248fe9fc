// The parts of a train that a Tesla's spark shakes, cell by cell.
#include "engine/scene/Node.h"
#include "game/level/elements/large/train/Train.h"

// No part is given while steps run, because the lookup by cell describes a train at rest.
Ref<Node> Train::GetTeslaHitShakeTransform(int gridIndex) {
    return isStepsMoving ? Ref<Node>{} : ResolveSpreadShakeTransform(gridIndex);
}

Ref<Node> Train::ResolveSpreadShakeTransform(int gridIndex) const {
    const int p = PositionOf(gridIndex);
    const int n = int(areaIndexList.size()), k = int(bodyList.size());
    if (p < 0) return {};
    if (p == n - 1) {
        if (const Ref<Node> head = GetActiveHeadDirTransform()) return head;
        // With no active head piece, the end port's cell has nothing to shake until the head has
        // gone in; after that the front car stands here.
        if (!firstBreak) return {};
    }
    if (p == 0 && curHideCount > 0) return port_start;
    // bodyList holds the tail first, so the index grows towards the end port. With 6 cells, 3 cars
    // and the head still out, position 4 gives 4 + 3 + 1 - 6 = 2, the front car; once the head is
    // in, position 5 gives 2.
    const int car = p + k + (firstBreak ? 0 : 1) - n;
    return car >= 0 && car < k ? bodyList[car] : Ref<Node>{};
}

Ref<Node> Train::GetActiveHeadDirTransform() const {
    if (!train_head || !train_head->ActiveInHierarchy() || fromDir.empty()) return {};
    const Ref<Node> dir = train_head->Find(TrainU::GetDir4BoneName(fromDir.back()));
    return dir && dir->ActiveSelf() ? dir : Ref<Node>{};
}

bool Train::IsHeadDirShakeTransform(Ref<Node> shakeTransform) const {
    if (!shakeTransform || !train_head || shakeTransform == train_head) return false;
    for (Ref<Node> up = shakeTransform->Parent(); up; up = up->Parent())
        if (up == train_head) return true;
    return false;
}

void Train::ClearHeadDirShakes() {
    if (!train_head) return;
    TeslaTargetShakeU::Stop(train_head, false);
    for (const Ref<Node>& child : train_head->ChildSpan()) TeslaTargetShakeU::Stop(child, true);
}

void Train::StopTeslaHitShake(int gridIndex) {
    // Every direction piece is stopped, not just the active one, so this works even when the head
    // shows none.
    if (PositionOf(gridIndex) == int(areaIndexList.size()) - 1 && !firstBreak) return ClearHeadDirShakes();
    if (const Ref<Node> part = ResolveSpreadShakeTransform(gridIndex))
        TeslaTargetShakeU::Stop(part, IsHeadDirShakeTransform(part));
}

void Train::ClearTeslaSpreadShakes() {
    ClearHeadDirShakes();
    TeslaTargetShakeU::Stop(port_start, false);
    for (const Ref<Node>& car : bodyList) TeslaTargetShakeU::Stop(car, false);
}
