/*
 * Connects the shared handbook window to the farm's items, handbook states and rewards through one
 * table of functions. Preload hands the reward pictures to the queue with a static list of paths,
 * and OnDestroy releases by that same list, so the two must stay paired.
 */
#include "game/events/merge/gen3/Merge3Handbook.h"

#include "game/config/MergeTables.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"

FIELDS(Merge3HandBookAlert);

namespace {

// A function rather than a fixed name, so the theme is read at each call.
std::string FarmAtlasName() {
    switch (PlayerData::GetActivityData().GetActivityTheme(ActivityType::Merge3)) {
    case ActivityTheme::Halloween: return "Merge3_Halloween_remote";
    case ActivityTheme::Christmas: return "Merge3_Christmas_remote";
    default: return "Merge3_remote";
    }
}

// Collecting passes state 2: the farm window counts states above 0 as found, but lights the red
// dot for state 1.
const MergeHandbookBook kFarmBook{
    .ids = &MergeHandbookTable::Ids<Merge3ItemCFG>,
    .state = &MergeHandbookTable::State<ActivityMgr::merge3HandbookDataDic>,
    .isTop = &MergeHandbookTable::IsTop<Merge3ItemCFG>,
    .icon = &MergeHandbookTable::Icon<Merge3ItemCFG>,
    .atlas = &FarmAtlasName,
    .collect = [](int id) { ActivityMgr::UpdateMerge3Handbook(id, 2); },
    .claimed = [](int type) { return ActivityMgr::IsClaimedMerge3HandbookReward(Merge3ItemType{type}); },
    .allCollected = [](int type) { return ActivityMgr::IsClaimMerge3HandbookCells(Merge3ItemType{type}); },
    .reward = [](int type) { return ActivityMgr::GetMerge3HandbookRewardConfigSet(Merge3ItemType{type}); },
    .setClaimed = [](int type) { ActivityMgr::SetMerge3HandbookRewardClaimFlag(Merge3ItemType{type}); },
    .onlyUnclaimed =
        [](int& type) {
            // The manager fills an enum while the table speaks in ints, so the answer passes
            // through a local; type is overwritten even when the result is false.
            Merge3ItemType found{};
            const bool any = ActivityMgr::IsMerge3OnlyHaveUnclaimedHandbookReward(found);
            type = int(found);
            return any;
        },
    .firstClaimHint = "Merge3HandbookRewardClick",
    .board = ActivityType::Merge3,
};

}

const MergeHandbookBook& Merge3HandBookAlert::Book() const { return kFarmBook; }

// Static because Preload runs without a window to hold the paths.
std::vector<std::string> Merge3HandBookAlert::unloadResPaths;

void Merge3HandBookAlert::Preload(ResQueue* queue) {
    PreloadHandbookRewards(queue, MergeHandbookTable::Rewards<Merge3ItemCFG>(), unloadResPaths);
}

void Merge3HandBookAlert::OnDestroy() {
    ReleaseHandbookRewards(unloadResPaths);
    MergeHandBookAlert::OnDestroy();
}
