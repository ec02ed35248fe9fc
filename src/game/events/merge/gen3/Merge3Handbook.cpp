#include "game/events/merge/gen3/Merge3Handbook.h"

#include "game/config/MergeTables.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"

FIELDS(Merge3HandBookAlert);

namespace {

std::string FarmAtlasName() {
    switch (PlayerData::GetActivityData().GetActivityTheme(ActivityType::Merge3)) {
    case ActivityTheme::Halloween: return "Merge3_Halloween_remote";
    case ActivityTheme::Christmas: return "Merge3_Christmas_remote";
    default: return "Merge3_remote";
    }
}

const MergeHandbookBook kFarmBook{
    .ids =
        [](int type) {
            std::vector<int> ids;
            for (const Merge3ItemVo& row : Merge3ItemCFG::Rows())
                if (row.Type == type) ids.push_back(row.Id);
            return ids;
        },
    .state =
        [](int id) {
            const int* state = ActivityMgr::merge3HandbookDataDic.Find(id);
            return state ? *state : 0;
        },
    .isTop =
        [](int id) {
            const Merge3ItemVo* row = Merge3ItemCFG::getVo(id);
            return row && row->Level == 1;
        },
    .icon =
        [](int id) {
            const Merge3ItemVo* row = Merge3ItemCFG::getVo(id);
            return row ? row->Icon : std::string();
        },
    .atlas = &FarmAtlasName,
    .collect = [](int id) { ActivityMgr::UpdateMerge3Handbook(id, 2); },
    .claimed = [](int type) { return ActivityMgr::IsClaimedMerge3HandbookReward(Merge3ItemType{type}); },
    .allCollected = [](int type) { return ActivityMgr::IsClaimMerge3HandbookCells(Merge3ItemType{type}); },
    .reward = [](int type) { return ActivityMgr::GetMerge3HandbookRewardConfigSet(Merge3ItemType{type}); },
    .setClaimed = [](int type) { ActivityMgr::SetMerge3HandbookRewardClaimFlag(Merge3ItemType{type}); },
    .onlyUnclaimed =
        [](int& type) {
            Merge3ItemType found{};
            const bool any = ActivityMgr::IsMerge3OnlyHaveUnclaimedHandbookReward(found);
            type = int(found);
            return any;
        },
    .firstClaimHint = "Merge3HandbookRewardClick",
};

}

const MergeHandbookBook& Merge3HandBookAlert::Book() const { return kFarmBook; }

std::vector<std::string> Merge3HandBookAlert::unloadResPaths;

void Merge3HandBookAlert::Preload(ResQueue* queue) {
    std::vector<std::string> rewards;
    for (const Merge3ItemVo& row : Merge3ItemCFG::Rows())
        if (!row.HandbookReward.empty()) rewards.push_back(row.HandbookReward);
    PreloadHandbookRewards(queue, rewards, unloadResPaths);
}

void Merge3HandBookAlert::OnDestroy() {
    for (const std::string& path : std::exchange(unloadResPaths, {})) ResU::UnloadAsset(path);
    MergeHandBookAlert::OnDestroy();
}
