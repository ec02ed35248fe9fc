// The welcome back pays as it opens, once: a second tap and a second opening pay nothing.
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/return_reward/ReturnRewardAlert.h"
#include "game/player/PlayerData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(ReturnRewardWindow, TheRewardIsGrantedAsItOpensAndOnlyOnce) {
    const char* pictures = std::getenv("RETURN_PICTURES");
    Driver driver({.draw = pictures != nullptr});
    driver.LaunchToHome(40);
    const int coins = PlayerData::GoldCoin();
    GameMgr::ReturnPhase = 2;
    UIMgr::Instance()->ShowAlert(ReturnRewardAlert::kKey);
    const auto window = driver.WaitForWindow("ReturnRewardAlert").As<ReturnRewardAlert>();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1000);
    EXPECT_EQ(GameMgr::ReturnPhase, -1) << "the queue does not offer it again";
    driver.Wait(2);
    if (pictures) driver.SavePicture(std::string(pictures) + "/return_reward.png");
    driver.Tap(window->getRewardBtn->node);
    window->OnGetReward();
    driver.WaitForWindowToClose("ReturnRewardAlert", 10);
    UIMgr::Instance()->ShowAlert(ReturnRewardAlert::kKey);
    driver.WaitForWindow("ReturnRewardAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1000) << "an opening without a stage grants nothing";
}

// The absence that earns the welcome back stays saved until the window pays it: a game killed before the window
// showed finds the same absence at its next start, and once paid the next start finds none.
TEST(ReturnRewardWindow, TheAbsenceStaysSavedUntilTheWelcomeBackPaysIt) {
    Driver driver;
    driver.LaunchToHome(40);
    const int64_t away = TimeU::Now() - 20 * TimeU::kMsPerDay;
    PlayerData::SetFirstLoginTime(away - TimeU::kMsPerDay);
    PlayerData::SetLastQuitTime(away);
    GameMgr::CheckReturnPlayer();
    ASSERT_EQ(GameMgr::ReturnPhase, 1);
    EXPECT_EQ(PlayerData::LastQuitTime(), away) << "not yet stamped";
    driver.PauseAndResume(60);
    EXPECT_EQ(PlayerData::LastQuitTime(), away) << "nor by a pause while the window is due";
    GameMgr::CheckReturnPlayer();
    EXPECT_EQ(GameMgr::ReturnPhase, 1) << "a start after a kill finds the same absence";
    const int coins = PlayerData::GoldCoin();
    UIMgr::Instance()->ShowAlert(ReturnRewardAlert::kKey);
    driver.WaitForWindow("ReturnRewardAlert");
    EXPECT_GT(PlayerData::GoldCoin(), coins);
    EXPECT_GT(PlayerData::LastQuitTime(), away) << "the visit is stamped with the grant";
    GameMgr::CheckReturnPlayer();
    EXPECT_EQ(GameMgr::ReturnPhase, 0) << "and the next start pays nothing";
}

// The home queue opens the welcome back, which hands the queue on with its rewards' flight: the back key, before the
// tap or during the flight, leaves it be and asks whether to leave, and once the flight has gone the queue ends its
// walk.
TEST(ReturnRewardWindow, TheBackKeyLeavesItToItsFlightAndTheHomeQueueGoesOnAfterIt) {
    Driver driver;
    driver.LaunchToHome(40);
    driver.WaitUntil("the first walk to end", [] { return GameMgr::PopAlertOver; });
    GameMgr::ReturnPhase = 1;
    GameMgr::PopAlertOver = false;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    const auto window = driver.WaitForWindow("ReturnRewardAlert").As<ReturnRewardAlert>();
    const auto backAndStay = [&] {
        driver.PressBack();
        driver.WaitForWindow("LeaveGameAlert");
        driver.Tap("LeaveGameAlert/Close");
        driver.WaitForWindowToClose("LeaveGameAlert");
        ASSERT_TRUE(driver.Window("ReturnRewardAlert"));
    };
    backAndStay();
    driver.WaitUntil("the tap to be taken", [&] { return window && window->getRewardBtn->Interactable(); });
    driver.Tap(window->getRewardBtn->node);
    driver.Wait(0.3f);
    backAndStay();
    driver.WaitForWindowToClose("ReturnRewardAlert", 10);
    driver.WaitUntil("the queue's walk to end", [] { return GameMgr::PopAlertOver; }, 30);
}
