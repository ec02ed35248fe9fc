// The coin shop, through taps: from the home screen's shop tab to the store's confirm sheet and the coins landing.
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "engine/ui/ScrollView.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/shop/CoinStoreCards.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"
#include "game/story/HelpGameData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Devices.h"
#include "lab/Driver.h"
#include "lab/Workers.h"
#include "services/core/ServiceLink.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <unistd.h>

namespace {

void LaunchToHome(Driver& driver) { driver.LaunchToHome(25); }

int PacksBought(std::string_view productName) { return PlayerData::GetIapData().GetIapPurchaseCount(productName); }

constexpr int kPackCoins = 2800; // Coin_2

}

TEST(Shop, APackBoughtFromTheShopTabPaysOnceAndFliesToTheCoinBar) {
    Driver driver;
    LaunchToHome(driver);
    driver.Tap("ShopTab/Hit");
    const int coins = PlayerData::GoldCoin();
    const Ref<Node> buy = Devices::CoinPackButton(driver, "Coin_2");

    // A second tap while the confirm sheet is up opens no second sale.
    driver.Tap(buy);
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    EXPECT_TRUE(IapMgr::IsPurchasing());
    IapMgr::PurchaseProduct(IapMgr::GetProductByName("Coin_2"));
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + kPackCoins);
    EXPECT_EQ(PacksBought("Coin_2"), 1);
    EXPECT_FALSE(driver.Shows("Get it free"));

    // Continue, and the back key right after it, show the flight once and take the tab bar home.
    driver.Tap("PayResultAlert/Button");
    driver.PressBack();
    driver.WaitForWindowToClose("PayResultAlert");
    driver.WaitUntil("the coins to land", [] { return GameMgr::currShowGoldCoinValue == PlayerData::GoldCoin(); });
    EXPECT_EQ(PlayerData::GoldCoin(), coins + kPackCoins);
    EXPECT_EQ(PacksBought("Coin_2"), 1);
    EXPECT_EQ(MainScene::Instance()->mainSceneBottomUI->SelectedTab(), MainSceneBottomUI::kHomeTab);
    // The thanks had gone with the tap, so the back key was home's: it asks whether to leave the game. The back key
    // answers it, after a tip that home brought over it meanwhile.
    driver.WaitForWindow("LeaveGameAlert");
    for (int backs = 0; backs < 3 && driver.Window("LeaveGameAlert"); ++backs) {
        driver.Wait(1);
        driver.PressBack();
    }
    driver.WaitForWindowToClose("LeaveGameAlert");

    // The tab shows the shop again, freshly made.
    driver.Tap("ShopTab/Hit");
    Devices::CoinPackButton(driver, "Coin_2");
}

// The tab's shop is kept between visits: each visit's list, short or full, opens at its first card, not where the
// player had scrolled it the time before.
TEST(Shop, EachVisitOfTheShopTabOpensItsListsAtTheTop) {
    Driver driver;
    LaunchToHome(driver);
    driver.Tap("ShopTab/Hit");
    const Ref<CoinStoreAlert> shop = driver.WaitForWindow("CoinStoreMainAlert").As<CoinStoreAlert>();
    ASSERT_TRUE(shop);
    driver.Wait(1);
    const auto list = [&](const Ref<Node>& scroll) { return scroll->GetComponentInChildren<ScrollView>(true); };
    const Ref<ScrollView> shortList = list(shop->defaultScrollRect), fullList = list(shop->showAllScrollRect);
    ASSERT_TRUE(shortList && fullList);
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "the full list" : "the short list");
        if (full) {
            ObserverMgr::notifyObserver("CoinStore_MoreOffer");
            driver.Wait(1);
        }
        const Ref<ScrollView> view = full ? fullList : shortList;
        view->SetVerticalNormalizedPosition(0);
        driver.Wait(0.2f);
        ASSERT_LT(view->VerticalNormalizedPosition(), 0.5f) << "the list is too short to scroll";
        driver.Tap("HomeTab/Hit");
        driver.Wait(0.5f);
        driver.Tap("ShopTab/Hit");
        driver.Wait(1);
        if (full) {
            ObserverMgr::notifyObserver("CoinStore_MoreOffer");
            driver.Wait(1);
        }
        EXPECT_GT(view->VerticalNormalizedPosition(), 0.99f);
    }
}

// The shop counts a gift offer's sale as its own only when the player bought it there: the tab's shop, kept hidden
// between visits, does not count one bought from the offer's window at home.
TEST(Shop, AGiftBoughtOutsideTheShopIsNotCountedAsTheShops) {
    Driver driver;
    LaunchToHome(driver);
    DebugMgr::DebugRuvEvent = true;
    const std::string sent = Os::DataFolder() + "/services/analytics.jsonl";
    IapProduct* gift = CoinStoreU::GetNewbieProduct(ActivityType::NewbieGift1);
    ASSERT_TRUE(gift);
    const auto countedByTheShop = [&](bool inTheShop) {
        Files::Remove(sent);
        driver.Tap(inTheShop ? "ShopTab/Hit" : "HomeTab/Hit");
        driver.Wait(1);
        IapMgr::Iap_PurchaseSuccess(*gift);
        driver.WaitForWindow("PayResultAlert");
        driver.Wait(1);
        driver.Tap("PayResultAlert/Button");
        driver.WaitForWindowToClose("PayResultAlert");
        driver.Wait(1);
        int lines = 0;
        for (const std::string& line : Strings::Words(Files::Read(sent).value_or(""), "\n"))
            if (line.find("Success_Shop") != std::string::npos) ++lines;
        return lines;
    };
    EXPECT_EQ(countedByTheShop(true), 1);
    EXPECT_EQ(MainScene::Instance()->mainSceneBottomUI->SelectedTab(), MainSceneBottomUI::kHomeTab);
    EXPECT_EQ(countedByTheShop(false), 0);
    DebugMgr::DebugRuvEvent = false;
}

// The back key on the shop tab takes the player home; at home, with the tab's shop kept hidden, it asks whether to
// leave the game, as it does before the shop was ever visited.
TEST(Shop, TheBackKeyLeavesTheShopTabAndAtHomeAsksToLeaveTheGame) {
    Driver driver;
    LaunchToHome(driver);
    driver.Tap("ShopTab/Hit");
    driver.WaitForWindow("CoinStoreMainAlert");
    driver.Wait(1);
    driver.PressBack();
    driver.Wait(1);
    EXPECT_EQ(MainScene::Instance()->mainSceneBottomUI->SelectedTab(), MainSceneBottomUI::kHomeTab);
    EXPECT_FALSE(driver.Window("LeaveGameAlert"));
    driver.PressBack();
    driver.WaitForWindow("LeaveGameAlert");
}

// A window that sent the player to the pop-up shop for coins comes back when the shop closes: when the player went
// from the shop to the lucky wheel, once they close the shop that the wheel brings back, and not over the wheel.
TEST(Shop, TheWindowThatOpenedTheShopComesBackAfterTheWheelAndItsShop) {
    Driver driver;
    LaunchToHome(driver);
    int cameBack = 0;
    UIMgr::Instance()->ShowAlert<CoinStoreAlert>(CoinStoreAlert::kKey, Unowned([&cameBack](Ref<CoinStoreAlert> shop) {
                                                     shop->SetCoinLink(true);
                                                     shop->AddCloseCallback(Unowned([&cameBack] {
                                                         ++cameBack;
                                                         UIMgr::Instance()->ShowGameStart(0);
                                                     }));
                                                 }),
                                                 {.openAnimation = 0, .showBlackBgType = kOwnMask});
    driver.WaitForWindow("CoinStoreAlert");
    driver.Tap("CoinStoreAlert/m_spinBtn");
    driver.WaitForWindow("SpinAlert");
    driver.Wait(2);
    EXPECT_EQ(cameBack, 0);
    EXPECT_FALSE(driver.Window("GameStartAlert"));
    driver.Tap("SpinAlert/getRewardBtn", 30);
    driver.Tap("SpinAlert/Close");
    driver.WaitForWindowToClose("SpinAlert");
    driver.WaitForWindow("CoinStoreAlert");
    driver.Wait(1);
    EXPECT_EQ(cameBack, 0);
    driver.Tap("CoinStoreAlert/Close");
    driver.WaitForWindow("GameStartAlert");
    EXPECT_EQ(cameBack, 1);
}

// The tab's shop, hidden at home, stays as it was while a pop-up shop shows its full list.
TEST(Shop, APopupShopsFullListLeavesTheHiddenTabsShopAsItWas) {
    Driver driver;
    LaunchToHome(driver);
    driver.Tap("ShopTab/Hit");
    const Ref<CoinStoreAlert> tab = driver.WaitForWindow("CoinStoreMainAlert").As<CoinStoreAlert>();
    driver.Wait(1);
    driver.Tap("HomeTab/Hit");
    driver.Wait(1);
    const size_t cards = tab->Cards().size();
    UIMgr::Instance()->ShowAlert(CoinStoreAlert::kKey, {.openAnimation = 0, .showBlackBgType = kOwnMask});
    driver.WaitForWindow("CoinStoreAlert");
    driver.Wait(1);
    // What the pop-up's more-offers card sends.
    ObserverMgr::notifyObserver("CoinStore_MoreOffer");
    driver.Wait(1);
    const Ref<CoinStoreAlert> popup = driver.Window("CoinStoreAlert").As<CoinStoreAlert>();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->defaultContentGo->ActiveSelf()) << "the pop-up shows its full list";
    EXPECT_EQ(tab->Cards().size(), cards);
    EXPECT_TRUE(tab->defaultContentGo->ActiveSelf());
}

TEST(Shop, BackingOutOfTheConfirmSheetChargesAndGrantsNothing) {
    Driver driver;
    LaunchToHome(driver);
    driver.Tap("ShopTab/Hit");
    const int coins = PlayerData::GoldCoin();
    driver.Tap(Devices::CoinPackButton(driver, "Coin_2"));
    driver.Tap("Row/cancelBtn");
    driver.Wait(0.5f);
    EXPECT_FALSE(IapMgr::IsPurchasing());
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(PacksBought("Coin_2"), 0);
    EXPECT_FALSE(driver.Window("PayResultAlert"));
}

// A sale the store cannot take says why, and that nothing was charged; it leaves the shop as it was, and the next tap,
// once the store answers again, buys the pack.
TEST(Shop, APurchaseTheStoreCannotTakeSaysWhyAndTheNextTapBuys) {
    struct Case {
        LinkConditions store;
        const char* says;
    };
    const Case cases[] = {
        {{.offline = true},
         "The store could not be reached, so nothing was bought and nothing was charged. Check your "
         "connection and try again."},
        {{.failing = true},
         "The store could not take your purchase just now, so nothing was bought and nothing was "
         "charged. Please try again later."},
    };
    Driver driver;
    LaunchToHome(driver);
    driver.Tap("ShopTab/Hit");
    const int coins = PlayerData::GoldCoin();
    for (const Case& trouble : cases) {
        SCOPED_TRACE(trouble.says);
        ServiceLink::Set(Service::Store, trouble.store);
        driver.Tap(Devices::CoinPackButton(driver, "Coin_2"));
        driver.WaitForWindow("CommonAlert");
        EXPECT_TRUE(driver.Shows("Purchase not made"));
        EXPECT_TRUE(driver.Shows(trouble.says));
        EXPECT_FALSE(IapMgr::IsPurchasing());
        EXPECT_FALSE(driver.Window("PayResultAlert"));
        EXPECT_EQ(PlayerData::GoldCoin(), coins);
        EXPECT_EQ(PacksBought("Coin_2"), 0);
        driver.Tap("CommonAlert/continueBtn");
        driver.WaitForWindowToClose("CommonAlert");
    }
    ServiceLink::Set(Service::Store, {});
    driver.Tap(Devices::CoinPackButton(driver, "Coin_2"));
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + kPackCoins);
    EXPECT_EQ(PacksBought("Coin_2"), 1);
}

// A kill in the frames after the confirm leaves the coins and the record of the sale together, or neither.
TEST(Shop, AKillDuringAPurchaseKeepsTheGrantAndItsRecordTogether) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string coinsFile = folder + "/coins_before.txt";
    const int ended = InAnotherProcess([&] {
        alarm(60);
        Driver driver({.dataFolder = folder});
        LaunchToHome(driver);
        std::ofstream(coinsFile) << PlayerData::GoldCoin();
        driver.Tap("ShopTab/Hit");
        driver.Tap(Devices::CoinPackButton(driver, "Coin_2"));
        driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
        driver.Tap("Row/confirmBtn");
        driver.Step(1);
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int coinsBefore = -1;
    std::ifstream(coinsFile) >> coinsBefore;
    ASSERT_GT(coinsBefore, 0);

    Driver driver({.dataFolder = folder});
    driver.Launch();
    const bool paid = PacksBought("Coin_2") == 1;
    EXPECT_EQ(PlayerData::GoldCoin(), coinsBefore + (paid ? kPackCoins : 0));
}
