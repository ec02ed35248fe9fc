// The races and the climb played through the real game: a claimed round that a kill cannot pay twice or take back,
// and a replay that breaks and still hands the window back to the player.
#include "engine/animation/Skeleton.h"
#include "engine/core/Fault.h"
#include "engine/scene/Node.h"
#include "engine/storage/Files.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/BalloonRaceMainAlert.h"
#include "game/events/balloon_race/BalloonRaceRoadNode.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"
#include "lab/Script.h"
#include "lab/Workers.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <unistd.h>

namespace {

constexpr std::string_view kQuietHome =
    "open home:40; event close Spin; event close StoreReview; event close RemoveAds; event open BalloonRace; wait 2";

ActivityData& Race() { return PlayerData::GetActivityData(); }

// A race the player has won: robots without a table row stand still, and three wins reach round 1's top.
void WinTheRace() {
    ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
    for (size_t seat = 1; seat < Race().BRRobotIds.size(); ++seat) Race().BRRobotIds[seat] = 999;
    for (int win = 0; win < ActivityMgr::GetBalloonRaceMaxProgress(Race().BRRound); ++win)
        ActivityMgr::NotifyBalloonRaceSuccess();
    Race().SaveData();
}

}

TEST(BalloonRaceClaim, AKillRightAfterTheClaimNeitherPaysTwiceNorLosesTheBox) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string coinsFile = folder + "/coins.txt";
    const int ended = InAnotherProcess([&] {
        alarm(180);
        Driver driver({.seed = 5, .dataFolder = folder});
        Script::Run(driver, std::string(kQuietHome));
        WinTheRace();
        ActivityMgr::EnterBalloonRaceActivity({}, {}, false, true);
        driver.WaitForWindow("BalloonRaceMainAlert");
        driver.Wait(6);
        if (!ActivityMgr::HasBRReward()) Fail("the race should wait for its claim");
        const int before = PlayerData::GoldCoin();
        driver.Tap("BalloonRaceMainAlert/m_claimBtn");
        if (PlayerData::GoldCoin() <= before) Fail("the tap should have paid the box");
        std::ofstream(coinsFile) << PlayerData::GoldCoin();
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int paid = 0;
    std::ifstream(coinsFile) >> paid;

    Driver driver({.seed = 5, .dataFolder = folder});
    driver.Launch();
    EXPECT_EQ(PlayerData::GoldCoin(), paid) << "the coins of the box are in the save";
    EXPECT_EQ(Race().BRRound, 2) << "and so is the round they paid for";
    EXPECT_FALSE(ActivityMgr::HasBRReward());
    RewardConfigSet again;
    EXPECT_EQ(ActivityMgr::ClaimBRReward(again), -1);
    EXPECT_EQ(PlayerData::GoldCoin(), paid);
}

TEST(BalloonRaceReplay, AReplayThatBreaksStillFreesTheWindow) {
    Driver driver({.seed = 5});
    Script::Run(driver, std::string(kQuietHome));
    ASSERT_TRUE(ActivityMgr::TryStartBRRace(false, true));
    ActivityMgr::NotifyBalloonRaceSuccess(); // the replay is due: one balloon to show
    ActivityMgr::EnterBalloonRaceActivity({}, {}, false, true);
    const Ref<BalloonRaceMainAlert> window = driver.WaitForWindow("BalloonRaceMainAlert").As<BalloonRaceMainAlert>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->m_mask->ActiveSelf()) << "the replay holds the input";
    // A road lost under the replay: its balloon cannot move.
    DestroyNow(window->m_playerRoad->m_balloonSpine->node);
    driver.Wait(3);
    Faults::Take();
    EXPECT_FALSE(window->m_mask->ActiveSelf()) << "the window is the player's again";
    driver.Tap("BalloonRaceMainAlert/Close");
    driver.WaitForWindowToClose("BalloonRaceMainAlert");
}
