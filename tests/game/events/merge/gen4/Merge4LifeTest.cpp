// The door board's life in the event manager: a fresh run, an ended run's leftovers paid once, and the
// anniversary's run that closes at once.
#include "game/events/merge/gen4/Merge4Life.h"
#include "engine/core/Time.h"
#include "game/config/CfgFiles.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/gen4/Merge4Doors.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gtest/gtest.h>

namespace {

ActivityData& DoorsLife() { return PlayerData::GetActivityData(); }

class Merge4Life : public testing::Test {
protected:
    Merge4Life() {
        WallClock::Simulate(DateTime(2026, 6, 10, 12).Stamp());
        CfgFiles::LoadAll();
        PlayerServer::Init();
        ActivityMgr::Init();
        GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge4)};
    }

    static void RunUntil(int64_t end) {
        DoorsLife().SetActivityState(ActivityType::Merge4, ActivityInfo::kOpen);
        DoorsLife().SetActivityEndTime(ActivityType::Merge4, end);
    }
    static void CloseEndedBoard() {
        ActivityMgr::CheckMerge4Activity(true);
        ActivityMgr::ShowPreMerge4Rewards(Unowned([] { ActivityMgr::ShowPreMerge4BoxRewards(); }));
    }
};

}

TEST_F(Merge4Life, ARunOpensWithAFreshBoardFiveBoxesAndTheMultiplierBackAtOne) {
    ActivityData& data = DoorsLife();
    data.Merge4ShowScore = "1|2";
    data.Merge4RepositoryID = "3_14";
    data.Merge4NeedOpenDoor = true;
    data.Merge4ShowLevel = 9;
    PrefsU::SetInt(MergeDoors::kMultiplePref, 3);
    PrefsU::SetInt("Merge4HeadBorderShown", 1);
    MergeDoors::StartDoorsRun(data);
    EXPECT_EQ(data.Merge4ItemNum, 5);
    EXPECT_EQ(data.Merge4ShowScore, "");
    EXPECT_EQ(data.Merge4RepositoryID, "");
    EXPECT_FALSE(data.Merge4NeedOpenDoor);
    EXPECT_EQ(data.Merge4ShowLevel, 1);
    EXPECT_EQ(data.Merge4TotalOpenTimes, 1);
    EXPECT_EQ(MergeDoors::GetMultiple(), 1);
    EXPECT_EQ(PrefsU::GetInt("Merge4HeadBorderShown"), 0);
    EXPECT_TRUE(ActivityMgr::CheckMerge4RedPoint());
}

TEST_F(Merge4Life, AnEndedBoardPaysItsCoinsAndBoxesOnceAndShowsTheDoorsGuideAgainNextRun) {
    RunUntil(TimeU::Now() - 1000);
    ActivityData& data = DoorsLife();
    // A coin 14 (5 coins), a bubbled main item (settled as the first coin), a tool and the door that pay nothing,
    // and a coin 15 kept on a top item (15).
    data.Merge4ShowScore = "14|5_-1|23|31|0";
    data.Merge4SaveID = "2_+15";
    data.Merge4ItemNum = 150;
    data.SetActivityGuideState(ActivityType::Merge4, (1 << 4) | (1 << 1));
    data.SaveData();
    const int coins = PlayerData::GoldCoin();
    ActivityMgr::CheckMerge4Activity(false); // a home start after the end notes, and keeps the board
    EXPECT_EQ(data.Merge4ShowScore, "14|5_-1|23|31|0");
    CloseEndedBoard();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 25);
    EXPECT_TRUE(data.IsActivityClosed(ActivityType::Merge4));
    EXPECT_EQ(data.Merge4ShowScore, "");
    EXPECT_EQ(data.Merge4ItemNum, 0);
    EXPECT_EQ(data.GetActivityInfo(ActivityType::Merge4).GuideState, 1 << 1) << "only the door's guide is due again";
    CloseEndedBoard();
    ActivityMgr::CheckMerge4Activity(false);
    CloseEndedBoard();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 25);
}

TEST_F(Merge4Life, AnAnniversaryRunClosesAtOnceWithoutLeftovers) {
    RunUntil(TimeU::Now() - 1000);
    ActivityData& data = DoorsLife();
    data.SetActivityTheme(ActivityType::Merge4, ActivityTheme::Anniversary);
    data.Merge4ShowScore = "14|14";
    data.Merge4ItemNum = 40;
    data.Vertical4EndlessGiftStep = 4;
    const int coins = PlayerData::GoldCoin();
    CloseEndedBoard();
    EXPECT_TRUE(data.IsActivityClosed(ActivityType::Merge4));
    EXPECT_EQ(data.GetActivityTheme(ActivityType::Merge4), ActivityTheme::None);
    EXPECT_EQ(data.Vertical4EndlessGiftStep, 1);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
}
