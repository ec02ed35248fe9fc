// The newbie gift through taps: its button opens the window on the open gift's pack, the store's confirm sheet sells
// it once, and the window and the button go when it has been granted.
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

// The other gift is kept closed, so that only this one is on sale.
void BuyTheWelcomePack(ActivityType gift, int packCoins) {
    Driver driver;
    driver.LaunchToHome(25);
    // The switchboard acts as in a development build; the gift's content may still be on its way.
    QVConst::kDebugMode = 0;
    const ActivityType other =
        gift == ActivityType::NewbieGift1 ? ActivityType::NewbieGift2 : ActivityType::NewbieGift1;
    ASSERT_TRUE(ActivitySwitchboard::Close(other));
    driver.WaitUntil("the gift open", [&] { return ActivitySwitchboard::Open(gift); });
    ObserverMgr::notifyObserver("UpdateActiveBtn");
    driver.WaitUntil("the newbie button", [&] {
        const Ref<Node> button = driver.Find("MainSceneUI/NewbieBtn");
        return button && button->ActiveInHierarchy() && !driver.Window("DailySignAlert");
    });
    // The column lays itself out again without the other gift: a tap before that lands where another button goes.
    driver.Wait(1);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("MainSceneUI/NewbieBtn");
    driver.WaitForWindow("NewbieGiftAlert");
    driver.Tap("NewbieGiftAlert/priceText");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + packCoins) << "granted with the sale";
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(gift).State, ActivityInfo::kFinished);
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("NewbieGiftAlert");
    driver.Wait(2);
    const Ref<Node> button = driver.Find("MainSceneUI/NewbieBtn");
    EXPECT_FALSE(button && button->ActiveInHierarchy()) << "the gift is sold";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + packCoins) << "and paid once";
}

}

TEST(NewbieGift, TheFirstGiftsWindowSellsItsPackOnce) { BuyTheWelcomePack(ActivityType::NewbieGift1, 1500); }
TEST(NewbieGift, WithOnlyTheSecondOpenTheWindowSellsItsPack) { BuyTheWelcomePack(ActivityType::NewbieGift2, 3000); }
