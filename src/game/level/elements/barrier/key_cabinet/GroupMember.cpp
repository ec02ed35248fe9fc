/*
 * Carries the behaviour shared by elements that stand in groups: finding a cell's group, drawing
 * one frame around it and breaking it as a whole. JoinGroup sets groupIdx, which GroupCells,
 * supplied by each kind, turns into a list of cells. Members then turns cells into the elements
 * standing there, both for weighing plane targets and for the final break. BreakWhenAllSpent reads
 * the shown hit points, so a hit must store them before calling it.
 */
#include "game/level/elements/barrier/key_cabinet/GroupMember.h"

#include "engine/core/Lists.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "game/core/ElementU.h"
#include "game/level/board/ElementSpliceU.h"
#include "game/level/elements/flex/snow_corner/SnowBack.h"
#include "game/level/logic/ILevelLogic.h"

#include <algorithm>

FIELDS(GroupMember, REQUIRED(backLeftUp), REQUIRED(backRightUp), REQUIRED(backLeftDown), REQUIRED(backRightDown));

namespace {
constexpr int kLastStandingWeight = 600;
} // namespace

void GroupMember::OnEnable() {
    BarrierSprite::OnEnable();
    // Clears the index of an earlier use, so the element belongs to no group until JoinGroup runs.
    groupIdx = -1;
}

void GroupMember::JoinGroup(int tileIndex, int groupCount, const ObjectPool::GroupList& holders) {
    isCanPlayFakeMove = false;
    if (spriteRenderer) spriteRenderer->node->SetActive(false);
    groupIdx = -1;
    // Stops at the first group that lists the cell. GroupCells must not return null for any index
    // below groupCount, as the result is dereferenced unchecked.
    for (int i = 0; i < groupCount && groupIdx < 0; ++i)
        if (Lists::Contains(*GroupCells(i), tileIndex)) groupIdx = i;
    for (const Ref<ObjectPoolGroup>& holder : holders)
        if (holder && holder->index == groupIdx && groupIdx >= 0) node->SetParent(holder->node);
}

void GroupMember::SetHp(int savedShowHp) {
    StoreShowHp(savedShowHp);
    StoreHp(savedShowHp);
    UpdateElementSprite();
}

void GroupMember::Refresh() { Refresh(Around()); }

// Corners take the horizontal, vertical and diagonal neighbour in that order. For two members side
// by side, the left one's upper right corner gets Init(true, false, ...) and draws the top edge
// across, while the right one's upper left corner is switched off, so no edge is drawn twice.
void GroupMember::Refresh(const SpliceNeighbors& around) {
    using enum DirectionType;
    const bool up = around[Up], down = around[Down], left = around[Left], right = around[Right];
    for (SnowBackCorner* corner : std::initializer_list<SnowBackCorner*>{backLeftUp.Get(), backRightUp.Get(),
                                                                         backLeftDown.Get(), backRightDown.Get()})
        corner->Reset();
    // Both sides taken but the diagonal empty is an inward bend of the frame, which needs a corner
    // of its own.
    if (left && up && !around[LeftUp])
        backLeftUp->Init(true, true, false);
    else if (!left && !up)
        backLeftUp->Init(false, false, around[LeftUp]);
    else
        backLeftUp->node->SetActive(false);

    if (up && right && !around[RightUp])
        backRightUp->Init(true, true, false);
    else if (up)
        backRightUp->node->SetActive(false);
    else
        backRightUp->Init(right, false, around[RightUp]);

    if (left && down && !around[LeftDown])
        backLeftDown->Init(true, true, false);
    else if (left)
        backLeftDown->node->SetActive(false);
    else
        backLeftDown->Init(false, down, around[LeftDown]);

    backRightDown->Init(right, down, around[RightDown]);
}

// ---- The group ----

std::vector<Ref<GroupMember>> GroupMember::Members(BarrierElementType kind, const std::vector<int>& cells) {
    std::vector<Ref<GroupMember>> found;
    for (const int cell : cells) {
        // A listed cell may hold nothing or another element by now; such cells are skipped.
        const Ref<GroupMember> member = ElementU::GetElementSprite(cell).As<GroupMember>();
        if (member && member->barrierType == kind) found.push_back(member);
    }
    return found;
}

int GroupMember::Standing(PropellerAim aim) const {
    const std::vector<int>* cells = GroupCells(groupIdx);
    if (!cells) return 0;
    return int(std::ranges::count_if(Members(barrierType, *cells),
                                     [&](const Ref<GroupMember>& member) { return member->GetWeightHp(aim) > 0; }));
}

int GroupMember::GetPlaneTargetWeight(int targetIndex, PropellerAim aim) {
    if (GetWeightHp(aim) == 0) return 0;
    const int weight = BarrierSprite::GetPlaneTargetWeight(targetIndex, aim);
    // With a base weight of 100, the last member that can still take a hit weighs 700.
    return GroupCells(groupIdx) && Standing(aim) == 1 ? weight + kLastStandingWeight : weight;
}

bool GroupMember::IsLastBlood(int, PropellerAim aim) {
    return GetWeightHp(aim) == 1 && GroupCells(groupIdx) && Standing(aim) == 1;
}

void GroupMember::BreakWhenAllSpent(BarrierElementType kind, const GroupCellsQuery& cells, float delay) {
    const auto members = [kind, cells] {
        const std::vector<int>* list = ILevelLogic::Instance() ? cells() : nullptr;
        return list ? Members(kind, *list) : std::vector<Ref<GroupMember>>{};
    };
    if (!cells()) return;
    for (const Ref<GroupMember>& member : members())
        if (member->showHp() > 0) return;
    // Captures the lookup and not the members found now, so after a delay the group is read again
    // from the board, and nothing breaks if the level has gone.
    const auto breakAll = [members] {
        for (const Ref<GroupMember>& member : members())
            if (member->showHp() < 1) member->DestoryByGroup();
    };
    if (delay > 0)
        Delay(delay, Unowned(breakAll));
    else
        breakAll();
}
