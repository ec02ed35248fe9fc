// The welcome back pays as it opens, once: a second tap and a second opening pay nothing.
#include "game/events/return_reward/ReturnRewardAlert.h"
#include "game/launch/GameMgr.h"
#include "game/player/PlayerData.h"
#include "game/ui/widgets/ButtonEx.h"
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
