// The console's resets of every merge board: a new period keeps the events and what a period does not own, the
// automatic merge starts as if never unlocked, and the full reset closes the farm too.
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

class MergeConsoleResets : public testing::Test {
protected:
    MergeConsoleResets() {
        driver.SaveReturningPlayer(60);
        driver.OpenStage();
        ActivityMgr::Init();
    }
    ActivityData& Events() { return PlayerData::GetActivityData(); }
    Driver driver;
};

}

TEST_F(MergeConsoleResets, ANewPeriodStartsEveryBoardAgainAndLeavesTheEventsRunning) {
    ActivityData& data = Events();
    const int64_t end = TimeU::Now() + 3600'000;
    data.OpenActivity(ActivityType::Merge, end);
    data.OpenActivity(ActivityType::MergeGift, end);
    data.MergeShowLevel = 7;
    data.MergeItemNum = 0;
    data.MergeShowScore = "3|3|0";
    data.MergeTotalOpenTimes = 4;
    data.Merge3ShowLevel = 9;
    data.IsMerge3AutoBtnUnlocked = true;
    data.IsMerge3AutoActivated = true;
    data.Merge3UnlockCloudIdx = 3;
    PlayerData::GetMerge6Data().Merge6Stage = 4;
    PlayerData::GetMerge6Data().Merge6OrderData.resize(3);
    PlayerData::GetMerge5Data().IsAutoMergeBtnUnlocked = true;
    for (const auto& [before, after] : {std::pair{1, 1}, {-1, -1}, {3, 1}}) {
        data.MergeMultiple = before;
        DebugInterface::Instance().Merge_ResetPeriodData();
        EXPECT_EQ(data.MergeMultiple, after) << before;
    }
    EXPECT_TRUE(data.IsActivityOpening(ActivityType::Merge)) << "the event goes on";
    EXPECT_EQ(data.GetActivityInfo(ActivityType::Merge).EndTime, end);
    EXPECT_FALSE(data.IsActivityOpening(ActivityType::MergeGift)) << "its gift closes with the period";
    EXPECT_EQ(data.MergeShowLevel, 1);
    EXPECT_EQ(data.MergeItemNum, 5);
    EXPECT_EQ(data.MergeShowScore, "");
    EXPECT_EQ(data.MergeTotalOpenTimes, 4) << "openings are no period's";
    EXPECT_EQ(data.Merge3ShowLevel, 1);
    EXPECT_EQ(data.Merge3UnlockCloudIdx, 1);
    EXPECT_FALSE(data.IsMerge3AutoActivated || data.IsMerge3AutoBtnUnlocked);
    EXPECT_TRUE(data.IsMerge3AutoFreeConsumed) << "an unlocked free automatic merge left unused is given up";
    EXPECT_TRUE(PlayerData::GetMerge5Data().IsAutoMergeFreeConsumed);
    EXPECT_EQ(PlayerData::GetMerge6Data().Merge6Stage, 1);
    EXPECT_EQ(PlayerData::GetMerge6Data().Merge6ItemNum, 5);
    EXPECT_TRUE(PlayerData::GetMerge6Data().Merge6OrderData.empty());
}

TEST_F(MergeConsoleResets, TheAutomaticMergeStartsAsIfNeverUnlockedAndTheFullResetClosesTheFarm) {
    ActivityData& data = Events();
    data.OpenActivity(ActivityType::Merge3, TimeU::Now() + 3600'000);
    data.SetActivityGuideState(ActivityType::Merge3, 512 | 3);
    data.IsMerge3AutoFreeConsumed = data.IsMerge3AutoBtnUnlocked = true;
    PrefsU::SetInt("Merge3AutoMergeHandShown", 1);
    DebugInterface::Instance().Merge_ResetAutoMerge();
    EXPECT_EQ(data.GetActivityInfo(ActivityType::Merge3).GuideState, 3) << "only the automatic merge's guide";
    EXPECT_FALSE(data.IsMerge3AutoFreeConsumed || data.IsMerge3AutoBtnUnlocked);
    EXPECT_FALSE(PrefsU::HasKey("Merge3AutoMergeHandShown"));

    data.Merge3ItemNum = 12;
    data.Merge3ShowScore = "1|1";
    PlayerData::SetMerge3AdDailyTimes(2);
    DebugInterface::Instance().Merge_Reset();
    EXPECT_FALSE(data.IsActivityOpening(ActivityType::Merge3));
    EXPECT_EQ(data.Merge3ItemNum, 0);
    EXPECT_EQ(data.Merge3ShowScore, "");
    EXPECT_EQ(PlayerData::Merge3AdDailyTimes(), 0);
}
