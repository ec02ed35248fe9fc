// Key cabinets stand in groups that the level lists. A hit on one shakes its whole group; a cabinet that is spent
// counts for the goal at once and its picture goes, but it keeps its cell until the last one of its group is spent,
// and then the group breaks together. The cabinets of a group share one frame, drawn a quarter per corner of a cell.
#pragma once

#include "game/level/elements/barrier/BarrierSprite.h"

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
    // How many cabinets of its group could still take a hit, with the hits already aimed.
    int StandingInGroup(PropellerAim aim) const;

    COMPONENT(KeyCabinet, BarrierSprite);
};

namespace KeyCabinetU {
void ShakeAllKeyCabinetByGroup(int groupIdx);
void CheckAllKeyCabinetDestroyByGroup(int groupIdx, float delay);
}
