// The door board's life in the event manager: a fresh run, an ended run's leftovers paid once, and the
// anniversary's run that closes at once.
#include "game/events/merge/gen4/Merge4Life.h"
#include "engine/core/Time.h"
#include "game/config/CfgFiles.h"
#include "game/config/HomeTables.h"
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

// A player who has never had a merge event meets the second board first, whose rules are the gentlest start: the door
// board's due run opens it instead, to the door board's own end, while the door board stays closed. Without the second
// board's content nothing opens until it is fetched. Once it has opened, the later boards open as themselves.
TEST_F(Merge4Life, APlayersFirstMergeEventIsTheSecondBoardToTheDueBoardsEnd) {
    PlayerData::SetMaxUnlockLevelId(60);
    for (const ActivityType board : {ActivityType::Merge4, ActivityType::Merge5})
        ActivityListCFG::items[std::to_string(int(board))] = {
            .Id = int(board), .StartType = "0", .StartLevel = 45, .Duration = 168, .ActivityType = int(board)};
    GameMgr::HadDownloadedActivityList = {int(ActivityType::Merge4), int(ActivityType::Merge5)};
    ActivityData& data = DoorsLife();
    int64_t doorsEnd = 0;
    bool completed = false;
    ASSERT_TRUE(ActivityMgr::IsActivityCanOpen(ActivityType::Merge4, false, doorsEnd, completed, 0));

    ActivityMgr::CheckMerge4Activity(false);
    EXPECT_TRUE(data.IsActivityClosed(ActivityType::Merge2)) << "the second board's content is still to come";
    EXPECT_TRUE(data.IsActivityClosed(ActivityType::Merge4));

    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge2));
    ActivityMgr::CheckMerge4Activity(false);
    ActivityMgr::CheckMerge5Activity(false);
    EXPECT_TRUE(data.IsActivityOpening(ActivityType::Merge2));
    EXPECT_EQ(data.GetActivityInfo(ActivityType::Merge2).EndTime, doorsEnd);
    EXPECT_EQ(data.Merge2ItemNum, 5);
    EXPECT_EQ(data.Merge2TotalOpenTimes, 1);
    EXPECT_TRUE(data.IsActivityClosed(ActivityType::Merge4));
    EXPECT_EQ(data.Merge4TotalOpenTimes, 0);
    EXPECT_TRUE(data.IsActivityOpening(ActivityType::Merge5)) << "no longer a first merge event";
}
