// Key cabinets stand in groups that the level lists. A hit on one shakes its whole group; a cabinet that is spent
// counts for the goal at once and its picture goes, but it keeps its cell until the last one of its group is spent,
// and then the group breaks together.
#pragma once

#include "game/level/elements/barrier/key_cabinet/GroupMember.h"

class KeyCabinet final : public GroupMember {
public:
    void DestoryByGroup() override;
    void Shake();

    void Init(int tileIndex) override;
    void UpdateElementSprite() override;
    void PlayBeAttackedSound() override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void OnClick() override;
    void Init_Edit(int tileIndex, Ref<Node> elementObj) override;
    void Refresh_Edit(int tileIndex, int group);

protected:
    void OnPreLoad(int count) override;
    const std::vector<int>* GroupCells(int index) const override;
    SpliceNeighbors Around() const override;

private:
    COMPONENT(KeyCabinet, GroupMember);
};

namespace KeyCabinetU {
void ShakeAllKeyCabinetByGroup(int groupIdx);
void CheckAllKeyCabinetDestroyByGroup(int groupIdx, float delay);
// Every cabinet of the editor's board draws the frame of its group again.
void UpdateSprite_Edit();
}
