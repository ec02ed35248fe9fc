// The battle pass through taps: its first opening walks through the tutorial, whose free reward reaches the coins
// once; the ticket bought through the store's sheet unlocks the premium track; and an ended season hands over its
// bonus coins and leftovers once, through the safe.
#include "game/config/EventTables.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

ActivityData& Pass() { return PlayerData::GetActivityData(); }
ActivityInfo Season() { return Pass().GetActivityInfo(ActivityType::BattlePass); }

void HomeWithThePass(Driver& driver) {
    driver.LaunchToHome(30);
    driver.WaitUntil("the pass's button", [&] {
        if (driver.Window("DailySignAlert") && driver.Shows("Collect")) driver.Tap("DailySignAlert/GetBtn", 1);
        const Ref<Node> button = driver.Find("MainSceneUI/BattlePassBtn");
        return Season().State == 1 && !driver.Window("DailySignAlert") && button && button->ActiveInHierarchy();
    });
    driver.Wait(1);
}

}

TEST(BattlePass, TheFirstOpeningTeachesThePassAndTheTicketUnlocksItsPremiumTrack) {
    Driver driver;
    HomeWithThePass(driver);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("MainSceneUI/BattlePassBtn");
    driver.WaitForWindow("BattlePassGuideAlert");
    // Step 1 lifts the first row's free reward; claiming it pays it once and moves on.
    driver.Tap("BattlePassGuideAlert/claimBtn1");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50);
    EXPECT_EQ(Pass().BattlePassGetRewards, (std::vector<int>{1}));
    driver.WaitUntil("the bar's step", [&] { return driver.Find("BattlePassGuideAlert/progressBtn") != nullptr; });
    driver.Tap("BattlePassGuideAlert/progressBtn");
    driver.WaitUntil("the help page", [&] { return driver.Shows("Every level has a free reward for everyone."); });
    driver.Wait(2);
    driver.Tap("BattlePassGuideAlert/closeBtn");
    // Step 4 lifts the premium side: its tap opens the ticket's offer.
    driver.Tap("BattlePassGuideAlert/rewardBtn2");
    driver.WaitForWindow("BattlePassBuyAlert");
    EXPECT_FALSE(driver.Window("BattlePassGuideAlert"));
    EXPECT_FALSE(GameMgr::isBpGuide);

    driver.Tap("BattlePassBuyAlert/buyBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("BattlePassBuySuccessAlert");
    EXPECT_TRUE(ActivityMgr::isBpTicketActivated);
    EXPECT_EQ(Pass().BattlePassTicketEndTime, Season().EndTime);
    EXPECT_EQ(PlayerData::NameStyleId(), 1);
    driver.Tap("BattlePassBuySuccessAlert/sureBtn");
    driver.WaitForWindow("BattlePassBuyRewardsAlert");
    driver.Wait(7);
    driver.Tap("BattlePassBuyRewardsAlert/closeBtn");
    driver.WaitForWindow("BattlePassAlert");
    driver.Wait(3);
    EXPECT_EQ(Pass().BattlePassGetRewards, (std::vector<int>{1, 1001}));
    // A second claim of the claimed free reward pays nothing.
    EXPECT_FALSE(ActivityMgr::ClaimBattlePassRewards(*ActivityMgr::GetBattlePassVo(0), false));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50);
}

TEST(BattlePass, AnEndedSeasonHandsOverItsBankThroughTheSafeOnce) {
    Driver driver;
    HomeWithThePass(driver);
    // A paying ticket holder who reached the bank with two batches of points.
    PlayerData::GetIapData().totalPurchaseAmount = 9.99f;
    ActivityMgr::BuyBattlePassActivitySale();
    Pass().BattlePassLv = ActivityMgr::bpNormalMaxLevel;
    Pass().BattlePassNum = 2 * ActivityMgr::bpLastTargetNum;
    Pass().BattlePassGetRewards = {};
    Pass().SaveData();
    const int coins = PlayerData::GoldCoin();
    driver.MoveClock(double(Season().EndTime - TimeU::Now()) / 1000 + 60);
    ActivityMgr::CheckBattlePassActivity();
    ASSERT_EQ(ActivityMgr::preBattlePassLv, ActivityMgr::bpNormalMaxLevel);
    driver.Tap("MainSceneUI/BattlePassBtn");
    driver.WaitForWindow("BattlePassFinishedAlert");
    const int bank = 2 * ActivityMgr::bpLastCoinNum;
    EXPECT_GT(PlayerData::GoldCoin(), coins + bank) << "the bank's coins and the unclaimed coins are paid at once";
    const int paid = PlayerData::GoldCoin();
    EXPECT_EQ(Season().State, 0) << "the season closed in the frame that paid it";
    driver.Tap("BattlePassFinishedAlert/sureBtn");
    driver.WaitForWindow("BattlePassBoundsAlert");
    driver.Wait(2);
    driver.Tap("BattlePassBoundsAlert/closeBtn"); // opens
    driver.Wait(1);
    driver.Tap("BattlePassBoundsAlert/closeBtn"); // the coins fly
    driver.WaitForWindowToClose("BattlePassBoundsAlert");
    driver.Wait(3);
    EXPECT_EQ(PlayerData::GoldCoin(), paid) << "the safe only shows what was paid";
    EXPECT_FALSE(ActivityMgr::SettleBattlePassFinished({}, false, false));
}
