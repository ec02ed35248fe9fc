// Key cabinets stand in groups that the level lists. A hit on one shakes its whole group; a cabinet that is spent
// counts for the goal at once and its picture goes, but it keeps its cell until the last one of its group is spent,
// and then the group breaks together. The cabinets of a group share one frame, drawn a quarter per corner of a cell.
#pragma once

#include "game/core/ElementU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/level/elements/barrier/BarrierSprite.h"
#include "game/level/logic/ILevelLogic.h"

#include "engine/scene/Delay.h"

#include <functional>

class SnowBackLeftUp;
class SnowBackRightUp;
class SnowBackLeftDown;
class SnowBackRightDown;
class SpliceNeighbors;

class KeyCabinet final : public BarrierSprite, public IGroupElement, public ILargeElement, public ISplice {
public:
    Ref<SnowBackLeftUp> backLeftUp;
    Ref<SnowBackRightUp> backRightUp;
    Ref<SnowBackLeftDown> backLeftDown;
    Ref<SnowBackRightDown> backRightDown;
    int groupIdx = -1;

    void DestoryByGroup();
    void Shake();
    // The frame, from the cabinets of its group around it on the board.
    void Refresh() override;
    void Refresh(const SpliceNeighbors& around);

    void Init(int tileIndex) override;
    void UpdateElementSprite() override;
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    float CollectedScale() const override { return 0.52f; }
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void OnSetHidden(bool hide) override;
    void SetHp(int savedShowHp) override;

    GroupDestroyedType destroyedType() const override { return GroupDestroyedType::BreakAllDestroyed; }
    bool IsLastBlood(int gridIndex, PropellerAim aim) override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    COMPONENT(KeyCabinet, BarrierSprite);
};

namespace KeyCabinetU {
void ShakeAllKeyCabinetByGroup(int groupIdx);
void CheckAllKeyCabinetDestroyByGroup(int groupIdx, float delay);

// What the groups of key cabinets and of magic lamps share.

// The frame of one cell: each edge of it is drawn by one corner only, the top by the upper right ones, the left by the
// lower left ones, the right and the bottom by the lower right ones.
void DrawFrame(SnowBackLeftUp& leftUp, SnowBackRightUp& rightUp, SnowBackLeftDown& leftDown,
               SnowBackRightDown& rightDown, const SpliceNeighbors& around);
Ref<ObjectPoolGroup> HolderOf(const ObjectPool::GroupList& holders, int groupIdx);

// How many of those cells hold one of the kind that could still take a hit, with the hits already aimed.
template <class Kind>
int Standing(const std::vector<int>& cells, PropellerAim aim) {
    int standing = 0;
    for (const int cell : cells)
        if (const Ref<Kind> member = ElementU::GetElementSprite(cell).As<Kind>(); member && member->GetWeightHp(aim) > 0)
            ++standing;
    return standing;
}

// A plane's weight for a member of a group: more for the last one standing.
int GroupWeight(int ownWeight, int standing, bool grouped);

// Once no member of the group has hit points left, breaks them all, after `delay`.
template <class Kind>
void BreakWhenAllSpent(std::function<const std::vector<int>*()> cells, float delay) {
    const auto members = [cells] {
        std::vector<Ref<Kind>> found;
        if (const std::vector<int>* list = ILevelLogic::Instance() ? cells() : nullptr)
            for (const int cell : *list)
                if (const Ref<Kind> member = ElementU::GetElementSprite(cell).As<Kind>()) found.push_back(member);
        return found;
    };
    for (const Ref<Kind>& member : members())
        if (member->showHp() > 0) return;
    const auto breakAll = [members] {
        for (const Ref<Kind>& member : members())
            if (member->showHp() < 1) member->DestoryByGroup();
    };
    if (delay > 0)
        Delay(delay, Unowned(breakAll));
    else
        breakAll();
}
}
