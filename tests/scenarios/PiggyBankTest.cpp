// The piggy bank through taps: it announces itself at home, fills with the coins that wins pay, and its purchase,
// through the store's confirm sheet, pays exactly the coins in it once, also when the game is killed in between.
#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/storage/Files.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/piggy_bank/PiggyBankWindows.h"
#include "game/launch/LaunchScene.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"
#include "game/shop/PiggyCoinChallengeTierData.h"
#include "lab/Driver.h"
#include "lab/Workers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

ActivityInfo Bank() { return PlayerData::GetActivityData().GetActivityInfo(ActivityType::PiggyBank); }
int PiggyPacksBought() { return PlayerData::GetIapData().GetIapPurchaseCount("Piggy_Bank"); }

// Home on a Wednesday of the bank's days, for a player who met the bank on earlier visits: its content is on the
// device, it opens at home's first check, and its button shows.
void HomeWithTheBank(Driver& driver) { driver.LaunchToEventButton(ActivityType::PiggyBank, "PiggyBtn", 25); }

// Wins drop their coins into the bank, ten to one; the home button counts them up.
void WinCoins(Driver& driver, int coins) {
    ActivityMgr::NotifyPiggyBankSuccess(coins);
    driver.Wait(0.5f);
}

void BuyTheBank(Driver& driver) {
    driver.Tap("MainSceneUI/PiggyBtn");
    driver.WaitForWindow("PiggyBankMainAlert");
    driver.Tap("PiggyBankMainAlert/m_buyBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
}

}

TEST(PiggyBank, ItsPurchasePaysTheCoinsInItOnceAndClosesTheBank) {
    Driver driver;
    HomeWithTheBank(driver);
    WinCoins(driver, 240);
    ASSERT_EQ(PlayerData::GetActivityData().PBProgress, 2400);
    const int coins = PlayerData::GoldCoin();

    BuyTheBank(driver);
    driver.WaitForWindow("PayResultAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 2400);
    EXPECT_EQ(Bank().State, 2);
    EXPECT_EQ(PiggyPacksBought(), 1);
    EXPECT_TRUE(PlayerData::GetPiggyCoinChallengeTierData().HasBought);

    // The same sale delivered again pays nothing more.
    IapMgr::Iap_PurchaseSuccess(*IapMgr::GetProductByName("Piggy_Bank"));
    driver.WaitForWindow("PayResultAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 2400);

    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("PayResultAlert");
    driver.WaitUntil("the coins to land", [] { return GameMgr::currShowGoldCoinValue == PlayerData::GoldCoin(); });
    EXPECT_FALSE(driver.Window("PiggyBankMainAlert"));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 2400);
}

// A kill in the frames after the confirm leaves the bank's coins, its bought state and the sale together, or none.
TEST(PiggyBank, AKillDuringItsPurchaseKeepsTheGrantAndItsRecordTogether) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string coinsFile = folder + "/coins_before.txt";
    const int ended = InAnotherProcess([&] {
        alarm(90);
        Driver driver({.dataFolder = folder});
        HomeWithTheBank(driver);
        WinCoins(driver, 150);
        std::ofstream(coinsFile) << PlayerData::GoldCoin();
        BuyTheBank(driver);
        driver.Step(1);
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int coinsBefore = -1;
    std::ifstream(coinsFile) >> coinsBefore;
    ASSERT_GT(coinsBefore, 0);

    Driver driver({.dataFolder = folder});
    driver.Launch();
    const bool paid = Bank().State == 2;
    EXPECT_EQ(PiggyPacksBought() == 1, paid);
    EXPECT_EQ(PlayerData::GoldCoin(), coinsBefore + (paid ? 1500 : 0));
    // Nothing is left to pay at the next visit either.
    driver.WaitForHome();
    driver.Wait(2);
    EXPECT_EQ(PlayerData::GoldCoin(), coinsBefore + (paid ? 1500 : 0));
}

// Open with the sale on, the window brings the old price onto its grey place, strikes it, and drops the sale's tag.
TEST(PiggyBank, OnSaleTheOldPriceIsStruckAndTheTagDropsIn) {
    Driver driver;
    HomeWithTheBank(driver);
    PlayerData::GetActivityData().PBProgress = 1500;
    PlayerData::GetActivityData().SetActivityOpenTimes(ActivityType::PiggyBank, 3);
    ASSERT_TRUE(ActivityMgr::IsPBDiscount());
    PiggyBankMainAlert::Open(true);
    const auto window = driver.WaitForWindow("PiggyBankMainAlert").As<PiggyBankMainAlert>();
    driver.Wait(0.1f);
    EXPECT_FALSE(window->tagAnimator->node->ActiveSelf()) << "the tag comes last";
    driver.Wait(1.5f);
    EXPECT_TRUE(window->m_discountNode->ActiveSelf());
    EXPECT_TRUE(window->animLineImg->node->ActiveSelf());
    EXPECT_FLOAT_EQ(window->m_discountLabel->Alpha(), 1);
    EXPECT_FLOAT_EQ(window->m_grayPriceNode->Alpha(), 1);
    EXPECT_FLOAT_EQ(window->m_animTextNode->Alpha(), 0);
    EXPECT_TRUE(window->tagAnimator->node->ActiveSelf());
}

// The bank's time runs out on the home screen: its button goes, and a bank that can still be broken says so in its
// window once the pop-ups are over; an empty one just goes.
void RunOutOfTimeAtHome(bool openable) {
    Driver driver;
    HomeWithTheBank(driver);
    if (openable) WinCoins(driver, 12000);
    driver.WaitUntil("the pop-ups over", [] { return GameMgr::PopAlertOver; });
    driver.SetClock(Bank().EndTime + 1000);
    driver.Wait(2.5f);
    const Ref<Node> button = driver.Find("MainSceneUI/PiggyBtn");
    EXPECT_FALSE(button && button->ActiveInHierarchy());
    EXPECT_EQ(bool(driver.Window("PiggyBankMainAlert")), openable);
    EXPECT_EQ(Bank().State, openable ? 3 : 0);
}

TEST(PiggyBank, AtItsEndABankThatCanBeBrokenLeavesItsButtonForItsWindow) { RunOutOfTimeAtHome(true); }
TEST(PiggyBank, AtItsEndABankThatCannotBeBrokenJustGoes) { RunOutOfTimeAtHome(false); }

// The window's art follows the bank: its own glow for empty, open and full, and a full pig lights up at each round of
// its dance; so does the home button's pig once the count-up has reached full.
TEST(PiggyBank, ItsArtFollowsTheBankAndTheFullPigLightsUpAsItDances) {
    Driver driver;
    HomeWithTheBank(driver);
    const int open = ActivityMgr::GetPBOpenProgress(), full = ActivityMgr::GetPBFullProgress();
    ASSERT_LT(open, full);
    for (const int coins : {0, open, full}) {
        SCOPED_TRACE(coins);
        PlayerData::GetActivityData().PBProgress = coins;
        PiggyBankMainAlert::Open(true);
        const auto window = driver.WaitForWindow("PiggyBankMainAlert").As<PiggyBankMainAlert>();
        driver.Wait(1.5f);
        EXPECT_EQ(window->m_inactiveCoinEffectGo->ActiveSelf(), coins < open);
        EXPECT_EQ(window->m_openCoinEffectGo->ActiveSelf(), coins >= open && coins < full);
        EXPECT_EQ(window->m_fullCoinEffectGo->ActiveSelf(), coins >= full);
        EXPECT_EQ(window->m_pigActiveEffect->ActiveSelf(), coins >= full);
        window->OnCloseBtn();
        driver.WaitForWindowToClose("PiggyBankMainAlert");
    }
    const Ref<Node> button = driver.Find("MainSceneUI/PiggyBtn");
    const Ref<Node> glow = button->FindDescendant("m_activeEffect");
    PlayerData::GetActivityData().PBProgress = 0;
    WinCoins(driver, full);
    driver.Wait(3);
    EXPECT_TRUE(glow->ActiveSelf()) << "the full pig's sweep";
}

namespace {

struct BankShape {
    const char* name;
    Vec2Int size;
    int notch = 0;
};

class PiggyBankShapes : public testing::TestWithParam<BankShape> {};

}

// Empty, open, full and full on sale, the window stands clear on each shape of screen: the sale ribbon over the full
// bank's price button had stood over the price.
TEST_P(PiggyBankShapes, EachStateOfTheWindowStandsClear) {
    Driver driver({.size = GetParam().size, .notch = GetParam().notch});
    HomeWithTheBank(driver);
    const int open = ActivityMgr::GetPBOpenProgress(), full = ActivityMgr::GetPBFullProgress();
    for (const auto& [coins, timesOpened] : {std::pair{0, 0}, {open, 0}, {full, 0}, {full, 3}}) {
        SCOPED_TRACE(testing::Message() << coins << " coins, opened " << timesOpened);
        PlayerData::GetActivityData().PBProgress = coins;
        PlayerData::GetActivityData().SetActivityOpenTimes(ActivityType::PiggyBank, timesOpened);
        PiggyBankMainAlert::Open(true);
        const auto window = driver.WaitForWindow("PiggyBankMainAlert").As<PiggyBankMainAlert>();
        driver.Wait(2.5f);
        // The sale's old price is struck through by its line on purpose.
        std::vector<std::string> problems = driver.LayoutProblems();
        std::erase_if(problems, [](const std::string& problem) {
            return problem.find("m_originPriceTxt: text under PiggyBankMainAlert/animLineImg") != std::string::npos;
        });
        EXPECT_THAT(problems, testing::IsEmpty());
        window->OnCloseBtn();
        driver.WaitForWindowToClose("PiggyBankMainAlert");
    }
}

INSTANTIATE_TEST_SUITE_P(, PiggyBankShapes,
                         testing::Values(BankShape{"Phone", {1080, 1920}},
                                         BankShape{"TallPhoneUnderANotch", {1080, 2400}, 90},
                                         BankShape{"Tablet", {1536, 2048}}),
                         [](const testing::TestParamInfo<BankShape>& info) { return std::string(info.param.name); });

namespace {

// What a purchase of the bank leaves, once the next check has passed its end.
struct BankOutcome {
    int coinsGained = -1, packs = -1, progress = -1, stateAfterCheck = -1, periodBought = -1;
    bool operator==(const BankOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const BankOutcome& o) {
    return out << "coins +" << o.coinsGained << ", packs " << o.packs << ", bank " << o.progress << ", state "
               << o.stateAfterCheck << ", period bought " << o.periodBought;
}

// Buys the bank through its sheet; with `sheetOutlivesTheBank`, its end passes while the sheet is up (its time-out
// window already shown), the game restarts behind the sheet and the home check closes the bank before the answer.
BankOutcome BuyTheBankAround(Driver& driver, bool sheetOutlivesTheBank) {
    HomeWithTheBank(driver);
    WinCoins(driver, 240);
    const int coins = PlayerData::GoldCoin();
    driver.Tap("MainSceneUI/PiggyBtn");
    driver.WaitForWindow("PiggyBankMainAlert");
    driver.Tap("PiggyBankMainAlert/m_buyBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    const int64_t afterTheEnd = Bank().EndTime + 60 * 1000;
    if (sheetOutlivesTheBank) {
        ActivityMgr::SetPBAutoPopUp(PiggyBankAutoPopUpType::OpenWhenTimeOut, true);
        driver.SetClock(afterTheEnd);
        const Ref<LaunchScene> launch = LaunchScene::Instance();
        launch->StartRoutine(launch->RestartGame());
        driver.WaitForHome();
        ActivityMgr::CheckPiggyBankActivity();
        EXPECT_EQ(Bank().State, 0) << "the bank left its sale before the answer";
    }
    driver.Tap("Row/confirmBtn");
    driver.Wait(1);
    const int gained = PlayerData::GoldCoin() - coins;
    if (!sheetOutlivesTheBank) driver.SetClock(afterTheEnd);
    ActivityMgr::CheckPiggyBankActivity();
    return {gained, PiggyPacksBought(), PlayerData::GetActivityData().PBProgress, Bank().State,
            int(PlayerData::GetPiggyCoinChallengeTierData().HasBought)};
}

}

// The store took the sale of a bank that has since left its sale: it pays that bank's coins, once, as a purchase
// before the end does; never a success over nothing.
TEST(PiggyBank, ASaleAnsweredAfterTheBankLeftItsSalePaysTheBankItWasSoldFor) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string honestFile = folder + "/honest.txt";
    const int ended = InAnotherProcess([&] {
        alarm(90);
        Driver driver;
        const BankOutcome o = BuyTheBankAround(driver, false);
        std::ofstream(honestFile) << o.coinsGained << ' ' << o.packs << ' ' << o.progress << ' ' << o.stateAfterCheck
                                  << ' ' << o.periodBought;
    });
    ASSERT_EQ(ended, 0);
    BankOutcome honest;
    std::ifstream(honestFile) >> honest.coinsGained >> honest.packs >> honest.progress >> honest.stateAfterCheck >>
        honest.periodBought;
    ASSERT_EQ(honest.coinsGained, 2400);

    Driver driver;
    EXPECT_EQ(BuyTheBankAround(driver, true), honest);
}
