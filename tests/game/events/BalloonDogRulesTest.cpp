// The balloon dog's ladder: wins climb a stage, a loss with progress pops a balloon and the last one sends the dog
// back, a chest opens only once its stage is passed and only once, and what is left at the end waits for the home.
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_dog/BalloonDogMainAlert_GM.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "lab/Driver.h"
#include "tests/game/player/TwoCopies.h"

#include <gtest/gtest.h>

namespace {

constexpr ActivityType kDog = ActivityType::BalloonDog;

ActivityData& Data() { return PlayerData::GetActivityData(); }

class BalloonDogRules : public testing::Test {
protected:
    BalloonDogRules() {
        // The window manager, for the reward window of what is left at the end.
        driver.OpenStage();
        WallClock::Simulate(DateTime(2026, 3, 2, 12, 0).Stamp());
        PlayerServer::Init();
        // Ladder 1: three wins and two balloons, then two wins and one balloon; its chests hold 100 and 200 coins.
        BalloonDogCFG::items.clear();
        BalloonDogCFG::items["1"] = {.Id = 1, .Type = 1, .Stage = 1, .Level = 3, .LostLimit = 2, .Reward = "2_100"};
        BalloonDogCFG::items["2"] = {.Id = 2, .Type = 1, .Stage = 2, .Level = 2, .LostLimit = 1, .Reward = "2_200"};
        BalloonDogCFG::items["3"] = {.Id = 3, .Type = 2, .Stage = 1, .Level = 5, .LostLimit = 3, .Reward = "2_50"};
        ActivityListCFG::items["37"].Id = 37;
        ActivityListCFG::items["37"].Parameter = "60";
        Data().SetActivityState(kDog, 1);
        Data().SetActivityEndTime(kDog, DateTime(2026, 3, 5, 8, 0).Stamp());
        Data().BalloonDogType = 1;
        Data().BalloonDogStageIdx = 1;
        ActivityMgr::RestoreBalloonDogLifePoint();
    }

    static void Win(int times = 1) {
        for (int i = 0; i < times; ++i) ActivityMgr::NotifyBalloonDogSuccess();
    }
    static void Lose() { ActivityMgr::NotifyBalloonDogFailed(); }

    Driver driver;
};

}

TEST_F(BalloonDogRules, ALossPopsABalloonOnlyWithProgressAndTheLastSendsTheDogBack) {
    Lose();
    EXPECT_EQ(Data().BalloonDogLifePoint, 2) << "nothing to lose at the stage's start";
    EXPECT_FALSE(ActivityMgr::IsBalloonDogFall);
    Win();
    Lose();
    EXPECT_EQ(Data().BalloonDogLifePoint, 1);
    EXPECT_EQ(Data().BalloonDogProgress, 1);
    EXPECT_TRUE(ActivityMgr::IsBalloonDogFall);
    Lose();
    EXPECT_EQ(Data().BalloonDogProgress, 0) << "the last balloon took the stage's progress";
    EXPECT_EQ(Data().BalloonDogLifePoint, 2) << "and the balloons grew again";
}

TEST_F(BalloonDogRules, PassingTheLastStageEndsTheClimb) {
    Win(3);
    EXPECT_EQ(Data().BalloonDogStageIdx, 2);
    EXPECT_EQ(Data().BalloonDogLifePoint, 1) << "the next stage's balloons";
    EXPECT_TRUE(ActivityMgr::BalloonDogHasNewReward);
    Win(2);
    EXPECT_EQ(Data().BalloonDogStageIdx, 3);
    EXPECT_EQ(Data().BalloonDogLifePoint, ActivityMgr::DEFAULT_LIFE_POINT);
    Win();
    EXPECT_EQ(Data().BalloonDogStageIdx, 3);
    EXPECT_EQ(Data().BalloonDogProgress, 0) << "nothing is counted past the top";
}

TEST_F(BalloonDogRules, AChestOpensOnceAndOnlyOnceItsStageIsPassed) {
    const int coins = PlayerData::GoldCoin();
    EXPECT_FALSE(ActivityMgr::ClaimBalloonDogReward(1)) << "stage 1 is not passed yet";
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    Win(3);
    EXPECT_FALSE(ActivityMgr::ClaimBalloonDogReward(2)) << "the stage the dog is on";
    EXPECT_TRUE(ActivityMgr::ClaimBalloonDogReward(1));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
    EXPECT_FALSE(ActivityMgr::ClaimBalloonDogReward(1)) << "a second tap";
    EXPECT_FALSE(ActivityMgr::ClaimBalloonDogReward(3)) << "a row of the other ladder";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100);
    EXPECT_TRUE(Data().IsBalloonDogRewardClaimed(1));
}

// One account on two devices that went on apart from a copy past the first stage: each opens its chest. When the
// copies meet it is paid once.
TEST_F(BalloonDogRules, AChestOpenedOnEachDeviceApartIsPaidOnceWhenTheirCopiesMeet) {
    Win(3);
    const int coins = PlayerData::GoldCoin();
    const auto open = [] { ASSERT_TRUE(ActivityMgr::ClaimBalloonDogReward(1)); };
    EXPECT_EQ(TwoCopies::CoinsOnceTheyMeet(Data(), open, open), coins + 100);
}

// A chest that the account's other device opened comes with its copy's notes: opened here for nothing more, and not
// among the chests the end gives.
TEST_F(BalloonDogRules, AChestTheOtherDeviceOpenedIsOpenedHereForNothing) {
    Win(5);
    PlayerData::NoteRunPaid(kDog, "2_100", 1);
    const int coins = PlayerData::GoldCoin();
    EXPECT_TRUE(ActivityMgr::ClaimBalloonDogReward(1));
    EXPECT_TRUE(Data().IsBalloonDogRewardClaimed(1));
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    PlayerData::NoteRunPaid(kDog, "2_200", 2);
    WallClock::Simulate(DateTime(2026, 3, 5, 9, 0).Stamp());
    ActivityMgr::CheckBalloonDog();
    ActivityMgr::CheckBalloonDog();
    EXPECT_FALSE(ActivityMgr::GetNotGainedBalloonDogGifts({}, false, false));
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
}

// The number of chests waiting that the home button draws leaves out those the other device opened; those still to
// open here count until they are.
TEST_F(BalloonDogRules, TheButtonsCountLeavesOutChestsTheOtherDeviceOpened) {
    Win(5);
    EXPECT_EQ(ActivityMgr::GetBalloonDogUnclaimedRewardCount(), 2);
    PlayerData::NoteRunPaid(kDog, "2_100", 1);
    EXPECT_EQ(ActivityMgr::GetBalloonDogUnclaimedRewardCount(), 1);
    ASSERT_TRUE(ActivityMgr::ClaimBalloonDogReward(2));
    EXPECT_EQ(ActivityMgr::GetBalloonDogUnclaimedRewardCount(), 0);
    // Another run's notes leave this run's chests waiting.
    ActivityMgr::DebugClearBalloonDogData();
    Win(5);
    PlayerData::NoteRunPaid(kDog, "2_100", 1, Data().GetActivityInfo(kDog).EndTime + 1);
    EXPECT_EQ(ActivityMgr::GetBalloonDogUnclaimedRewardCount(), 2);
}

TEST_F(BalloonDogRules, ChestsLeftAtTheEndWaitForTheHomeAndAreGrantedTogether) {
    Win(5);
    ASSERT_EQ(ActivityMgr::GetBalloonDogUnclaimedRewardCount(), 2);
    WallClock::Simulate(DateTime(2026, 3, 5, 9, 0).Stamp());
    ActivityMgr::CheckBalloonDog();
    EXPECT_EQ(Data().GetActivityInfo(kDog).State, 3);
    ActivityMgr::CheckBalloonDog();
    EXPECT_EQ(Data().GetActivityInfo(kDog).State, 4);
    const int coins = PlayerData::GoldCoin();
    EXPECT_TRUE(ActivityMgr::GetNotGainedBalloonDogGifts({}, false, false));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    EXPECT_FALSE(ActivityMgr::GetNotGainedBalloonDogGifts({}, false, false)) << "granted once";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    const Ref<BaseAlert> layer = driver.WaitForWindow("FlyRewardMergeActivity");
    ASSERT_TRUE(layer) << "the merge events' reward window shows them";
    driver.Wait(1.2f);
    EXPECT_EQ(layer.As<FlyRewardMergeActivity>()->Cells().size(), 1u) << "the two chests' coins in one cell";
}

// A launch with the clock a week ahead settles the running dog as an ended one and starts the road of the week met
// ahead. Back on the true day the run opens again on its road, with the chest it gave; at its true end its own check
// gives what was passed since, and no chest twice.
TEST_F(BalloonDogRules, ARunMetPastItsEndByAClockAheadGoesOnAlongItsRoadAndGivesEachChestOnce) {
    const auto at = [](int day, int hour) { return DateTime(2026, 3, day, hour, 0).Stamp(); };
    ActivityListCFG::items["37"] = {.Id = 37,
                                    .StartType = "11",
                                    .StartLevel = 20,
                                    .Duration = 72, // Monday to Thursday each week
                                    .StartInterval = 168,
                                    .StartTime = "2026-01-05 08:00",
                                    .Parameter = "60",
                                    .ActivityType = 37};
    GameMgr::HadDownloadedActivityList = {37};
    PlayerData::SetMaxUnlockLevelId(40);
    PlayerData::SetFirstLoginTime(at(1, 9));
    PlayerData::GetSettledRuns() = {};
    PlayerData::GetOpeningsKept() = {};
    Data().activityInfos[37] = {.Id = 37};
    ActivityMgr::Init();
    const auto launch = [] {
        EndRunsAheadOfTheClock(Data());
        for (int check = 0; check < 3; ++check) ActivityMgr::CheckBalloonDog();
    };
    TimeU::TravelTo(at(2, 9));
    launch();
    ASSERT_EQ(Data().GetActivityInfo(kDog).State, 1);
    const int64_t end = Data().GetActivityInfo(kDog).EndTime;
    Win(4);
    ASSERT_TRUE(ActivityMgr::ClaimBalloonDogReward(1));
    const int coins = PlayerData::GoldCoin();

    TimeU::TravelTo(at(10, 13)); // the next week's Tuesday
    launch();
    ASSERT_EQ(Data().GetActivityInfo(kDog).State, 1);
    ASSERT_NE(Data().GetActivityInfo(kDog).EndTime, end);
    ASSERT_EQ(Data().BalloonDogStageIdx, 1) << "the road of the week met ahead";

    TimeU::TravelTo(at(3, 10)); // back on the true Tuesday
    launch();
    EXPECT_EQ(Data().GetActivityInfo(kDog).State, 1);
    EXPECT_EQ(Data().GetActivityInfo(kDog).EndTime, end);
    EXPECT_EQ(Data().BalloonDogStageIdx, 2);
    EXPECT_EQ(Data().BalloonDogProgress, 1);
    EXPECT_TRUE(Data().IsBalloonDogRewardClaimed(1));
    Win();
    EXPECT_EQ(Data().BalloonDogStageIdx, 3) << "it climbs on from there";

    TimeU::TravelTo(at(5, 9)); // its true end
    launch();
    EXPECT_EQ(Data().GetActivityInfo(kDog).State, 4) << "its own check settles the end";
    EXPECT_TRUE(ActivityMgr::GetNotGainedBalloonDogGifts({}, false, false));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 200) << "the second chest alone";
}

TEST_F(BalloonDogRules, TheGearLevelPicksTheLadder) {
    for (const auto& [level, type] : {std::pair{59, 1}, {60, 2}, {61, 2}}) {
        PlayerData::SetMaxUnlockLevelId(level);
        EXPECT_EQ(ActivityMgr::CalcCurrentBalloonDogType(), type) << level;
    }
}

// The window's panel: a typed count of wins played in a row crosses a stage as real wins would; a loss at a stage's
// start is nothing.
TEST_F(BalloonDogRules, ThePanelPlaysTheTypedWinsInARowAndALossAtTheStartIsNothing) {
    Ref<BalloonDogMainAlert_GM> panel = Node::Create("BalloonDogMainAlert_GM")->AddComponent<BalloonDogMainAlert_GM>();
    const GMHandlers& table = BalloonDogMainAlert_GM::Table();
    EXPECT_EQ(table.inputInits.at("InitInput_Lv")(*panel), "0");
    table.clicks.at("OnClick_AddLvN")(*panel);
    EXPECT_EQ(Data().BalloonDogProgress, 0) << "no count typed, no wins";
    table.clicks.at("OnClick_Fail")(*panel);
    EXPECT_EQ(Data().BalloonDogLifePoint, 2);
    table.inputEnds.at("OnInputEnd_Lv")(*panel, "4");
    table.clicks.at("OnClick_AddLvN")(*panel);
    EXPECT_EQ(Data().BalloonDogStageIdx, 2) << "three wins finished stage 1";
    EXPECT_EQ(Data().BalloonDogProgress, 1);
    table.clicks.at("OnClick_AddLv1")(*panel);
    table.clicks.at("OnClick_End")(*panel);
    EXPECT_EQ(Data().BalloonDogProgress, 1) << "the unbuilt buttons only log";
}
