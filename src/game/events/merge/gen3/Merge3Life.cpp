/*
 * Gives the shared record-board check the farm's own steps, and holds the functions that empty,
 * start or fill the farm in the player's record. ResetFarm is their common ground: a closed run
 * gets 0 boxes, a new one 5. The functions that take an ActivityData do not call SaveData, so
 * whoever calls them has to save.
 */
#include "game/events/merge/gen3/Merge3Life.h"

#include "game/config/HomeTables.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeRecordLife.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"

namespace {

constexpr ActivityType kFarm = ActivityType::Merge3;

ActivityData& FarmRecord() { return PlayerData::GetActivityData(); }

const MergeGen::RecordBoardLife kFarmLife{
    .type = kFarm,
    .endless = ActivityType::EndlessGift3,
    .vertical = ActivityType::VerticalEndlessGift3,
    .analytics = "DadarEvod",
    .tidy =
        [] {
            ActivityData& data = FarmRecord();
            // Levels count from 1, so a lower value is raised before the recovery runs.
            if (data.Merge3ShowLevel < 1) data.Merge3ShowLevel = 1;
            // The repair runs once, after the update that asked for it.
            if (PrefsU::GetInt("Merge3RecoverData", 0) >= 1) ActivityMgr::RecoverMerge3Data();
            PrefsU::DeleteKey("Merge3RecoverData");
        },
    .noteLeftovers =
        [](MergeGen::Leftovers& left) {
            const ActivityData& data = FarmRecord();
            // These must be copied before settle runs, as its ResetFarm blanks all three.
            left.itemNum = data.Merge3ItemNum;
            left.saveId = data.Merge3SaveID;
            left.showScore = data.Merge3ShowScore;
        },
    .settle =
        [] {
            // Has to come before ResetFarm, which clears the handbook and its claim flags and
            // would leave no unclaimed reward to find.
            ActivityMgr::CalcUnclaimedMerge3HandbookRewardTypes();
            MergeFarm::ResetFarm(FarmRecord(), 0);
            MergeFarm::ForgetAutoMerge(FarmRecord());
        },
    .startPeriod =
        [] {
            MergeFarm::StartFarmRun(FarmRecord());
            FarmRecord().SaveData();
        },
    .save = [] { FarmRecord().SaveData(); },
};

}

namespace MergeFarm {

void ForgetAutoMerge(ActivityData& data) {
    // Goes first, while the two flags below still hold the old run's values.
    data.ConsumeAutoMergeFreeIfMissed();
    data.IsMerge3AutoActivated = false;
    data.IsMerge3AutoBtnUnlocked = false;
}

void CheckFarm() { ActivityMgr::CheckMerge3Activity(false); }

void FreshFarm() {
    ResetFarm(FarmRecord(), 5);
    // The leftovers are kept apart from the record, so ResetFarm does not reach them.
    MergeGen::LeftoversOf(kFarm) = {};
    FarmRecord().SaveData();
}

void FillWithEveryItem(ActivityData& data) {
    if (!data.IsActivityOpening(kFarm)) return;
    data.Merge3ShowScore =
        "1|1|2|3|4|5|6|7|8|9|10|11|12|28|28|29|30|31|32|33|34|35|23|23|24|25|26|27|27|27|27|37|37|37";
    data.Merge3ShowLevel = 11;
    data.Merge3LandNum = 1;
    data.Merge3WoolNum = 0;
    // PlaceClouds draws the clouds whose id is at least this index: at 6, clouds 1 to 5 are not
    // drawn and cloud 6 shows the lock.
    data.Merge3UnlockCloudIdx = 6;
}

void CloseAndClearFarm(ActivityData& data) {
    for (const ActivityType type : {kFarm, ActivityType::EndlessGift3, ActivityType::VerticalEndlessGift3})
        data.SetActivityState(type, 0);
    // The guide state is a set of bits, one for each guide shown; 0 makes them all due again.
    data.SetActivityGuideState(kFarm, 0);
    ResetFarm(data, 0);
    data.Merge3TodayOpenCount = 0;
    PlayerData::SetMerge3AdDailyTimes(0);
}

// Leaves the automatic merge's flags and the opening and offer counts alone; callers that need
// those cleared do it themselves.
void ResetFarm(ActivityData& data, int items) {
    data.Merge3ShowLevel = 1;
    data.Merge3GetBigReward = false;
    data.Merge3SaveID = {};
    data.Merge3ItemNum = items;
    data.Merge3ShowScore = {};
    data.Merge3Handbook = {};
    data.Merge3HandbookRewardClaimFlag = 0;
    data.Merge3MaxBubbleNum = 0;
    data.Merge3UnlockCloudIdx = 1;
    data.Merge3LandNum = 1;
    data.Merge3WoolNum = 0;
}

void StartFarmRun(ActivityData& data) {
    ActivityMgr::SetMerge3RedPoint(true);
    for (const char* key :
         {"KOpenEndless3Times", "KOpenVerticalEndless3Times", "Merge3HandbookRewardClick", "Merge3HeadBorderShown"})
        PrefsU::SetInt(key, 0);
    MergeFarm::ForgetAutoMerge(data);
    ResetFarm(data, 5);
    data.Merge3EndlessGiftCount = 0;
    data.Merge3GiftBuyTimes = 0;
    // The board window reads this count: up to 1, the automatic merge unlocks with the fourth
    // field; from 2 on, with a harvest's first wheat.
    data.Merge3TotalOpenTimes += MergeGen::RunsAdded(ActivityType::Merge3);
}

}

void ActivityMgr::CheckMerge3Activity(bool isFinished) {
    MergeGen::CheckRecordBoard(kFarmLife, isFinished);
    // An update's repair is asked for one check only, whatever the farm's state.
    PrefsU::DeleteKey("Merge3RecoverData");
}
