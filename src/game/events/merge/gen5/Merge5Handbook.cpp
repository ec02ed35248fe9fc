/*
 * Binds the boards' shared handbook window to the Merge5 board. A constant table of callbacks
 * answers which items a chain holds, what state they are in and what they pay, and Book() hands
 * that table to the window. The table keeps no state of its own: its callbacks go to the player's
 * record, the config and ActivityMgr at each call.
 */
#include "game/events/merge/gen5/Merge5Handbook.h"

#include "game/config/MergeTables.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeU.h"
#include "game/player/PlayerData.h"

FIELDS(Merge5HandBookAlert);

namespace {

const MergeHandbookBook kDigBook{
    .ids =
        [](int type) {
            // An item needs both a config row of this chain and an entry in the handbook
            // dictionary; one without the entry is left out. The ids keep the order of the config
            // rows.
            std::vector<int> ids;
            for (const Merge5ItemVo& row : Merge5ItemCFG::Rows())
                if (row.Type == type && ActivityMgr::Merge5HandbookDataDic.Find(row.Id)) ids.push_back(row.Id);
            return ids;
        },
    .state = &MergeHandbookTable::State<ActivityMgr::Merge5HandbookDataDic>,
    .isTop = &MergeHandbookTable::IsTop<Merge5ItemCFG>,
    .icon = &MergeHandbookTable::Icon<Merge5ItemCFG>,
    .atlas = [] { return MergeU::GetMergeAtlasName(ActivityType::Merge5); },
    .collect = [](int id) { ActivityMgr::UpdateMerge5Handbook(id, 2); },
    .claimed = [](int type) { return PlayerData::GetMerge5Data().IsClaimedMerge5HandbookReward(type); },
    .allCollected = [](int type) { return ActivityMgr::IsClaimMerge5HandbookCells(Merge5ItemType{type}); },
    .reward = [](int type) { return ActivityMgr::GetMerge5HandbookRewardConfigSet(Merge5ItemType{type}); },
    .setClaimed = [](int type) { PlayerData::GetMerge5Data().SetMerge5HandbookRewardClaimFlag(type); },
    .onlyUnclaimed =
        [](int& type) {
            Merge5ItemType found{};
            const bool any = ActivityMgr::IsMerge5OnlyHaveUnclaimedHandbookReward(found);
            type = int(found);
            return any;
        },
    .firstClaimHint = "Merge5HandbookRewardClick",
    .popsOverBook = true,
    .board = ActivityType::Merge5,
};

}

const MergeHandbookBook& Merge5HandBookAlert::Book() const { return kDigBook; }
