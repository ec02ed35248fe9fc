// The gift offers through taps: the weekend gift's window sells its tier and comes back for the next one; the monthly
#include "game/ui/windows/UIMgr.h"
// gift's free part is claimed once, whatever a second tap or a kill does in between; bought from the shop without
// its window, it comes whole with the pack.
#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/storage/Files.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/holiday_gifts/HolidayGiftWindows.h"
#include "game/level/flow/start/LifeStoreAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "game/shop/WeekGiftMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "lab/Driver.h"
#include "lab/Script.h"
#include "lab/Workers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <unistd.h>

namespace {

const int64_t kFriday = DateTime(2026, 3, 6, 9).Stamp();

ActivityData& Events() { return PlayerData::GetActivityData(); }

// Home, with the visit's pop-ups (the sign-in and the offers that announce themselves) seen and closed.
void Home(Driver& driver) {
    driver.LaunchToHome(45);
    driver.WaitUntil(
        "the pop-ups to pass",
        [&] {
            driver.PassTheVisitsOffers();
            const Ref<Node> monthly = driver.Find("MainSceneUI/MonthlyGiftBtn");
            return GameMgr::PopAlertOver && monthly && monthly->ActiveInHierarchy() && driver.IsHomePresented() &&
                   !driver.Window("DailySignAlert") && !driver.Window("MonthlyGiftAlert") &&
                   !driver.Window("WeekendGiftAlert");
        },
        60);
    driver.Wait(1);
}

void Buy(Driver& driver, std::string_view button) {
    driver.Tap(button);
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
}

}

TEST(GiftOffers, TheWeekendWindowSellsItsTierAndReturnsForTheNext) {
    Driver driver({.now = kFriday});
    Home(driver);
    ASSERT_EQ(ActivityMgr::weekendType, ActivityType::WeekendGift);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("MainSceneUI/WeekendBtn");
    driver.WaitForWindow("WeekendGiftAlert");
    // The row's counts and lengths of use ("x1", "30m", "30m") are set in one size.
    const auto sizeOf = [&](std::string_view label) {
        const Ref<Node> found = driver.Find(std::string("WeekendGiftAlert/") + std::string(label));
        const Ref<TextLabelEx> text = found ? found->GetComponent<TextLabelEx>() : nullptr;
        return text ? text->FontSize() : -1.f;
    };
    EXPECT_GT(sizeOf("txtGameProps"), 0);
    EXPECT_EQ(sizeOf("txtOpenProps"), sizeOf("txtGameProps"));
    Buy(driver, "WeekendGiftAlert/priceText");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 2000) << "granted with the sale";
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::WeekendGift).State, 2);
    driver.Tap("PayResultAlert/Button");
    driver.WaitUntil("the window back for the next tier",
                     [&] { return driver.Window("WeekendGiftAlert") && driver.Shows("$ 2.99"); });
    EXPECT_EQ(ActivityMgr::weekendType, ActivityType::WeekendGift2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 2000);
}

// A second tap on the free part while it is being claimed claims nothing more.
TEST(GiftOffers, TheMonthlyFreePartIsClaimedOnce) {
    Driver driver({.now = kFriday});
    Home(driver);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("MainSceneUI/MonthlyGiftBtn");
    driver.WaitForWindow("MonthlyGiftAlert");
    driver.Tap("MonthlyGiftAlert/_freeBtn");
    EXPECT_TRUE(driver.Shows("Buy the gift first to unlock this!")) << "locked before the purchase";
    Buy(driver, "MonthlyGiftAlert/_buyBtn");
    EXPECT_EQ(Events().MothlyGiftClaimCount, 1);
    driver.Tap("PayResultAlert/Button");
    driver.WaitUntil("the window after the purchase",
                     [&] { return driver.Window("MonthlyGiftAlert") && !driver.Find("MonthlyGiftAlert/_buyBtn"); });
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500);
    // A second press before the button has shrunk away finds the part claimed when its turn comes.
    driver.Tap("MonthlyGiftAlert/_freeBtn");
    const std::optional<Vec2> again = driver.ReachablePoint(driver.Find("MonthlyGiftAlert/_freeBtn"));
    ASSERT_TRUE(again);
    driver.TapAt(*again);
    driver.Wait(1.7f);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 3000);
    EXPECT_EQ(Events().MothlyGiftClaimCount, 0);
    EXPECT_EQ(ActivityMgr::monthlyGiftType, ActivityType::MonthlyGift2);
    driver.WaitUntil("the next tier", [&] { return driver.Window("MonthlyGiftAlert") && driver.Shows("$ 2.99"); });
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 3000);
}

// Back is the window's close, before the purchase and after it: nothing is given, the free part bought stays waiting,
// and the window opened again from home hands it out, once, though Back closes it in the second of the claim.
TEST(GiftOffers, BackClosesTheMonthlyWindowAndTheFreePartWaitsForItsReturn) {
    Driver driver({.now = kFriday});
    Home(driver);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("MainSceneUI/MonthlyGiftBtn");
    driver.WaitForWindow("MonthlyGiftAlert");
    driver.PressBack();
    driver.WaitForWindowToClose("MonthlyGiftAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    driver.Tap("MainSceneUI/MonthlyGiftBtn");
    driver.WaitForWindow("MonthlyGiftAlert");
    Buy(driver, "MonthlyGiftAlert/_buyBtn");
    driver.Tap("PayResultAlert/Button");
    driver.WaitUntil("the window after the purchase",
                     [&] { return driver.Window("MonthlyGiftAlert") && !driver.Find("MonthlyGiftAlert/_buyBtn"); });
    driver.Wait(1);
    driver.PressBack();
    driver.WaitForWindowToClose("MonthlyGiftAlert");
    driver.Wait(1.5f);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1500) << "the pack alone";
    EXPECT_EQ(Events().MothlyGiftClaimCount, 1) << "the free part still waits";
    EXPECT_EQ(ActivityMgr::monthlyGiftType, ActivityType::MonthlyGift);

    driver.Tap("MainSceneUI/MonthlyGiftBtn");
    driver.WaitForWindow("MonthlyGiftAlert");
    driver.Wait(1);
    EXPECT_FALSE(driver.Find("MonthlyGiftAlert/_buyBtn")) << "only the free part is live";
    const Ref<BaseAlert> claiming = driver.Window("MonthlyGiftAlert");
    driver.Tap("MonthlyGiftAlert/_freeBtn");
    // Back closes the mission's tip over the window first, if one has dropped in.
    for (int tip = 0; tip < 3 && UIMgr::Instance()->BackKeyTaker() != claiming; ++tip) driver.PressBack();
    driver.PressBack();
    driver.Step(2);
    EXPECT_TRUE(!claiming || claiming->IsClosed()) << "Back is the close while the free part is claimed, too";
    driver.Wait(1.5f);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 3000) << "the pack and its free part, once";
    EXPECT_EQ(Events().MothlyGiftClaimCount, 0);
    EXPECT_EQ(ActivityMgr::monthlyGiftType, ActivityType::MonthlyGift2);
}

// A kill in the frames around the claim leaves the free part's coins and its claim together, or neither. Each kill
// is a test of its own: a game may not be left running in this process when the next one forks.
void KillDuringTheFreeClaim(int frames) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string coinsFile = folder + "/coins_before.txt";
    const int ended = InAnotherProcess([&] {
        alarm(240);
        Driver driver({.dataFolder = folder, .now = kFriday});
        Home(driver);
        ActivityMgr::BuyCurMonthlyGiftActivitySale(false); // as the store's grant records it
        PlayerData::GetActivityData().SaveData();
        std::ofstream(coinsFile) << PlayerData::GoldCoin();
        driver.Tap("MainSceneUI/MonthlyGiftBtn");
        driver.WaitForWindow("MonthlyGiftAlert");
        driver.Tap("MonthlyGiftAlert/_freeBtn");
        driver.Step(frames);
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int coinsBefore = -1;
    std::ifstream(coinsFile) >> coinsBefore;
    ASSERT_GT(coinsBefore, 0);

    Driver driver({.dataFolder = folder, .now = kFriday});
    driver.Launch();
    const bool claimed = Events().MothlyGiftClaimCount == 0;
    EXPECT_EQ(claimed, frames > 60) << "the claim comes a second after the tap";
    EXPECT_EQ(PlayerData::GoldCoin(), coinsBefore + (claimed ? 1500 : 0)) << frames;
}

TEST(GiftOffers, AKillJustBeforeTheFreeClaimLeavesItToClaim) { KillDuringTheFreeClaim(57); }
TEST(GiftOffers, AKillJustAfterTheFreeClaimKeepsItsReward) { KillDuringTheFreeClaim(63); }

// Bought where no monthly window shows it, the pack brings its free part at once, and nothing is left to claim.
TEST(GiftOffers, AMonthlyPackBoughtElsewhereComesWithItsFreePart) {
    Driver driver({.now = kFriday});
    Home(driver);
    const int coins = PlayerData::GoldCoin();
    IapMgr::Iap_PurchaseSuccess(*IapMgr::GetProductByName("Gift_1"));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 3000);
    EXPECT_EQ(Events().MothlyGiftClaimCount, 0);
    EXPECT_EQ(ActivityMgr::monthlyGiftType, ActivityType::MonthlyGift2);
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindow("MailAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 3000);
}

// The week gift's days are collected by their own buttons: before a purchase a tap says what unlocks them and pays
// nothing; once a pack is bought (the sale closes the window), day 1's button pays day 1.
TEST(GiftOffers, TheWeekGiftsDayIsCollectedByItsButtonOnceAPackIsBought) {
    Driver driver({.now = kFriday});
    Home(driver);
    ASSERT_EQ(Events().GetActivityInfo(ActivityType::WeekGift).State, 1);
    driver.Tap("MainSceneUI/WeekGiftBtn");
    driver.WaitForWindow("WeekGiftAlert");
    driver.Wait(1);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("WeekGiftAlert/_claimBtn#1");
    driver.WaitUntil("the tip", [&] { return driver.Shows(LanguageMgr::GetText("2007023")); }, 3);
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    Buy(driver, "WeekGiftAlert/priceText");
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("PayResultAlert");
    ASSERT_TRUE(WeekGiftMgr::IsWeekGiftActivated());
    driver.Wait(3); // the pack's flight; the sale closed the window
    driver.Tap("MainSceneUI/WeekGiftBtn");
    driver.WaitForWindow("WeekGiftAlert");
    driver.Wait(1);
    const int bought = PlayerData::GoldCoin();
    driver.Tap("WeekGiftAlert/_claimBtn#1");
    driver.WaitUntil("day 1", [] { return WeekGiftMgr::IsDayRewardClaimed(1); }, 3);
    EXPECT_GT(PlayerData::GoldCoin(), bought);
}

// A pack confirmed on the store's sheet only once its offer's run has turned into the next one by the content's
// calendar (the sheet stood a week, or the answer came back after the game was away): it brings what it brings in
// time, the monthly pack its free part with it, and the new run's first tier is still on sale, where the answer
// marked it bought. The offer's window, back after the flight, sells that tier and holds no free part to claim.
struct LateGift {
    const char* name;
    const char* homeButton;
    const char* window;
    const char* buyButton;
    const char* product;
    ActivityType tier;
    ActivityType* onOffer;
    int64_t nextRun; // a moment of the offer's next run
    int coinsInTime; // what the pack, and the free part it unlocks, bring on the road answered in time
};

class LateGiftSale : public testing::TestWithParam<LateGift> {};

TEST_P(LateGiftSale, APackAnsweredInTheNextRunIsGrantedAndThatRunsTierStaysOnSale) {
    const LateGift& s = GetParam();
    Driver driver({.now = kFriday});
    Home(driver);
    ASSERT_EQ(*s.onOffer, s.tier);
    const int soldRun = Events().GetActivityInfo(s.tier).OpenTimes;
    const int coins = PlayerData::GoldCoin();
    driver.Tap(s.homeButton);
    driver.WaitForWindow(s.window);
    driver.Tap(s.buyButton);
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.SetClock(s.nextRun);
    driver.WaitUntil("the next run", [&] { return Events().GetActivityInfo(s.tier).OpenTimes > soldRun; }, 30);
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + s.coinsInTime);
    EXPECT_EQ(PlayerData::GetIapData().GetIapPurchaseCount(s.product), 1);
    EXPECT_EQ(Events().GetActivityInfo(s.tier).State, ActivityInfo::kOpen)
        << "the next run's tier is still to be bought";
    EXPECT_EQ(*s.onOffer, s.tier);
    EXPECT_EQ(Events().MothlyGiftClaimCount, 0) << "no free part waits on the new run";
    driver.Tap("PayResultAlert/Button");
    bool mailed = false; // the offer's window shows what came; a mail is for a sale no window of it shows
    driver.WaitUntil(
        "the window back with the new run's tier",
        [&] {
            mailed = mailed || driver.Window("MailAlert");
            return driver.Window(s.window) && driver.Shows("$ 1.99") && driver.ReachablePoint(driver.Find(s.buyButton));
        },
        20);
    EXPECT_FALSE(mailed);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + s.coinsInTime);
}

const LateGift kLateGifts[] = {
    {"WeekendGift", "MainSceneUI/WeekendBtn", "WeekendGiftAlert", "WeekendGiftAlert/priceText", "Sale_1",
     ActivityType::WeekendGift, &ActivityMgr::weekendType, DateTime(2026, 3, 13, 9).Stamp(), 2000},
    {"MonthlyGift", "MainSceneUI/MonthlyGiftBtn", "MonthlyGiftAlert", "MonthlyGiftAlert/_buyBtn", "Gift_1",
     ActivityType::MonthlyGift, &ActivityMgr::monthlyGiftType, DateTime(2026, 4, 6, 9).Stamp(), 3000},
};

INSTANTIATE_TEST_SUITE_P(Gifts, LateGiftSale, testing::ValuesIn(kLateGifts),
                         [](const testing::TestParamInfo<LateGift>& info) { return std::string(info.param.name); });

// Bought from its banner in the life store at home, a gift offer's pack brings what it holds once: the coins of the
// pack (a monthly pack's twice, its free part coming with it, and nothing left to claim), or the bank's coins, counted
// once the sale is answered and again once its flight has landed.
ENUM(HomeBanner, MonthlyGiftBanner, WeekendGiftBanner, NewYearBanner, PiggyBankBanner);

class BannerSaleAtHome : public testing::TestWithParam<HomeBanner> {};

TEST_P(BannerSaleAtHome, BringsWhatThePackHoldsOnce) {
    const HomeBanner sale = GetParam();
    const auto [event, opening] = [&]() -> std::pair<ActivityType, const char*> {
        switch (sale) {
        // The plain monthly look has no banner; a themed one stands among the life store's offers.
        case HomeBanner::MonthlyGiftBanner:
            return {ActivityType::MonthlyGift, "event open MonthlyGift theme Christmas"};
        case HomeBanner::WeekendGiftBanner: return {ActivityType::WeekendGift, "event open WeekendGift"};
        case HomeBanner::NewYearBanner: return {ActivityType::NewYearGift, "event open NewYearGift"};
        case HomeBanner::PiggyBankBanner: return {ActivityType::PiggyBank, "event open PiggyBank"};
        }
        return {ActivityType::None, ""};
    }();
    // The new-year gift's days for its own; the bank on a Wednesday, where the coin challenge does not hold its period.
    const DateTime now = sale == HomeBanner::NewYearBanner     ? DateTime(2026, 12, 31, 9)
                         : sale == HomeBanner::PiggyBankBanner ? DateTime(2027, 3, 10, 9)
                                                               : DateTime(2027, 3, 12, 9);
    Driver driver({.now = now.Stamp()});
    driver.FetchEventContent(event);
    driver.LaunchToHome(45);
    driver.PassTheVisitsPopups();
    Script::Run(driver, opening);
    if (sale == HomeBanner::PiggyBankBanner) {
        Events().PBProgress = ActivityMgr::GetPBFullProgress();
        Events().SaveData();
    }
    const int expected = [&] {
        switch (sale) {
        case HomeBanner::MonthlyGiftBanner: return 2 * 1500;
        case HomeBanner::WeekendGiftBanner: return 2000;
        case HomeBanner::NewYearBanner: return 2000;
        case HomeBanner::PiggyBankBanner: return ActivityMgr::GetPBFullProgress();
        }
        return 0;
    }();
    PlayerData::CostLife(PlayerData::LifeCount());
    const int coins = PlayerData::GoldCoin();
    LifeStoreAlert::Show();
    driver.Tap(driver.BannersBuyButton(driver.WaitForWindow("LifeStoreAlert"), EnumName(sale)));
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + expected) << "with the sale";
    if (sale == HomeBanner::MonthlyGiftBanner) {
        EXPECT_EQ(Events().MothlyGiftClaimCount, 0);
        EXPECT_EQ(ActivityMgr::monthlyGiftType, ActivityType::MonthlyGift2);
    }
    driver.Tap("PayResultAlert/Button");
    driver.Wait(5);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + expected) << "once it has flown";
    EXPECT_FALSE(driver.Window("MailAlert")) << "the banner's own flight shows what came";
    // The weekend pack only makes way in the life store: it brings no lives to the cap.
    if (sale != HomeBanner::WeekendGiftBanner) EXPECT_EQ(PlayerData::LifeCount(), GameMgr::LifeMaxCount());
}

INSTANTIATE_TEST_SUITE_P(, BannerSaleAtHome, testing::ValuesIn(EnumValues<HomeBanner>()),
                         [](const testing::TestParamInfo<HomeBanner>& info) { return EnumName(info.param); });
