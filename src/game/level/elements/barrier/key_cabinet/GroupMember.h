// What key cabinets and magic lamps share: they stand in groups that the level lists, hang under their group's holder,
// keep their cell when spent until the whole group is spent and then break together, and share one frame, drawn a
// quarter per corner of each cell.
#pragma once

#include "game/core/nodes/ObjectPool.h"
#include "game/level/elements/barrier/BarrierSprite.h"

#include <functional>

class SnowBackLeftUp;
class SnowBackRightUp;
class SnowBackLeftDown;
class SnowBackRightDown;
class SpliceNeighbors;

class GroupMember : public BarrierSprite, public IGroupElement, public ILargeElement, public ISplice {
public:
    Ref<SnowBackLeftUp> backLeftUp;
    Ref<SnowBackRightUp> backRightUp;
    Ref<SnowBackLeftDown> backLeftDown;
    Ref<SnowBackRightDown> backRightDown;
    int groupIdx = -1; // in the level's list of its kind's groups; -1 for none

    // Leaves with the rest of its group.
    virtual void DestoryByGroup() = 0;
    // The frame, from the members of its group around it on the board.
    void Refresh() override;
    // Each edge of the frame is drawn by one corner only: the top by the upper right ones, the left by the lower left
    // ones, the right and the bottom by the lower right ones.
    void Refresh(const SpliceNeighbors& around);

    void SetHp(int savedShowHp) override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    float CollectedScale() const override { return 0.52f; }
    void OnSetHidden(bool hide) override { node->SetActive(!hide); }
    GroupDestroyedType destroyedType() const override { return GroupDestroyedType::BreakAllDestroyed; }
    // The last one of a group standing weighs more for a plane.
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    // One more hit on it breaks its group.
    bool IsLastBlood(int gridIndex, PropellerAim aim) override;

    // Once no member of the group has hit points left, breaks them all, after `delay`. `cells` finds the group's
    // cells in the running level, or null.
    using GroupCellsQuery = std::function<const std::vector<int>*()>;
    static void BreakWhenAllSpent(BarrierElementType kind, const GroupCellsQuery& cells, float delay);

    // In the level editor: the frame from the members of its group that the edited level lists around it, and the
    // plain picture hidden, as on the board.
    void RefreshFrame_Edit(int tileIndex, int group, const std::vector<int>& cells);

protected:
    void OnEnable() override;
    // The cells of its kind's group of that index, or null.
    virtual const std::vector<int>* GroupCells(int index) const = 0;
    virtual SpliceNeighbors Around() const = 0;
    // Finds its group (the first that lists `tileIndex`), and hangs under the group's holder.
    void JoinGroup(int tileIndex, int groupCount, const ObjectPool::GroupList& holders);
    // The members of a group on the board.
    static std::vector<Ref<GroupMember>> Members(BarrierElementType kind, const std::vector<int>& cells);

private:
    // How many of its group could still take a hit, with the hits already aimed.
    int Standing(PropellerAim aim) const;

    COMPONENT(GroupMember, BarrierSprite);
};
