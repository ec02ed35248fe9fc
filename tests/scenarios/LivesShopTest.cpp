// The lives shop, through taps.
#include "game/config/PlayerTables.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/QVConst.h"
#include "game/core/TimeShowU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/flow/start/LifeStoreAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/shop/IapMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Script.h"
#include "tests/game/ads/RewardAdvert.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int64_t kMinute = TimeU::kMsPerMinute;
constexpr const char* kLifeGift = "Assets/Res/Prefabs/UI/CommonUI/LifeStore/LifeGiftBanner";

class LivesShop : public testing::Test {
protected:
    void SetUp() override {
        driver.SaveReturningPlayer(30);
        driver.OpenStage();
    }

    // Lives short of the maximum, the next one due in `dueIn`.
    static void LeaveLives(int lives, int64_t dueIn = 20 * kMinute) {
        PlayerData::SetLifeCount(lives);
        PlayerData::SetLifeRecoverStartTime(TimeU::Now() - (QVConst::kLifeRefillTime - dueIn));
    }

    Ref<LifeStoreAlert> OpenShop() {
        const ResQueuePtr queue = ResQueueU::GetQueue();
        LifeStoreAlert::PreLoad(*queue);
        UIMgr::Instance()->ShowAlert(LifeStoreAlert::kKey, {.queue = queue});
        return driver.WaitForWindow("LifeStoreAlert").As<LifeStoreAlert>();
    }

    Driver driver;
};

}

TEST_F(LivesShop, ARefillChargesThePriceThatItShows) {
    ParameterCFG::at("LifePurchaseCost").Value = "700";
    LeaveLives(2);
    OpenShop();
    EXPECT_EQ(driver.TextOf("coinBtn/Price"), "700");
    const int coins = PlayerData::GoldCoin();
    driver.Tap("coinBtn");
    driver.WaitForWindowToClose("LifeStoreAlert");
    EXPECT_EQ(PlayerData::GoldCoin(), coins - 700);
    EXPECT_EQ(PlayerData::LifeCount(), GameMgr::LifeMaxCount());
}

TEST_F(LivesShop, ItCountsDownToTheNextLifeAndNoticesItWhenItComes) {
    LeaveLives(2, 90'500);
    OpenShop();
    EXPECT_EQ(driver.TextOf("lifeCountText"), "2");
    EXPECT_EQ(driver.TextOf("nextFillTimeTxt"), "01:30");
    driver.MoveClock(91);
    driver.Step(2);
    EXPECT_EQ(driver.TextOf("lifeCountText"), "3");
    LeaveLives(GameMgr::LifeMaxCount() - 1, 2 * TimeU::kMsPerSecond);
    driver.MoveClock(3);
    driver.Step(2);
    EXPECT_TRUE(driver.Shows("Full"));
    EXPECT_FALSE(driver.Find("coinBtn")) << "a full stock cannot be refilled";
}

TEST_F(LivesShop, WhileLivesAreUnlimitedOnlyTheirEndIsCountedDown) {
    LeaveLives(0);
    PlayerData::SetLifeEndlessEndTime(TimeU::Now() + 45 * kMinute);
    OpenShop();
    EXPECT_TRUE(driver.Shows("Unlimited lives for"));
    EXPECT_FALSE(driver.Find("coinBtn"));
    EXPECT_FALSE(driver.Find("adBtn"));
    EXPECT_FALSE(driver.Find("lifeCountText"));
}

TEST_F(LivesShop, AnAdvertGivesALifeOnceAndThenRests) {
    LoadRewardAdvert(driver);
    LeaveLives(1);
    OpenShop();
    driver.Tap("adBtn");
    driver.WaitForWindowToClose("LifeStoreAlert");
    driver.Wait(8);
    driver.Tap("advertCloseBtn");
    driver.Wait(2);
    EXPECT_EQ(PlayerData::LifeCount(), 2);
    EXPECT_EQ(PlayerData::LifeAdDailyTimes(), 1);
    OpenShop();
    EXPECT_FALSE(driver.Find("adBtn")) << "the advert rests for its cool-down";
    EXPECT_TRUE(driver.Find("adBtn_Grey"));
    // The grey button counts the rest down, where it showed neither its caption nor a clock.
    const int64_t left = PlayerData::LifeAdRecoverCD() - TimeU::Now();
    EXPECT_EQ(driver.TextOf("adBtn_Grey/Face/Clock/Time"), TimeShowU::MinutesAndSeconds((left + 500) / 1000));
    EXPECT_TRUE(driver.Shows(TimeShowU::MinutesAndSeconds((left + 500) / 1000)));
}

// An advert whose answer never comes gives the music back once the game has been in front a while, as one that
// answers does: the shop has closed for it, and nothing else would bring the music back at home.
TEST_F(LivesShop, AnAdvertThatNeverAnswersGivesTheMusicBack) {
    Services::Get().adverts = std::make_shared<SilentNetwork>();
    LoadRewardAdvert(driver);
    LeaveLives(1);
    OpenShop();
    driver.Tap("adBtn");
    driver.WaitForWindowToClose("LifeStoreAlert");
    EXPECT_NEAR(AudioMgr::MusicVolume(), 0, 1e-3);
    WatchAdvertToItsEnd(driver);
    driver.Wait(ADMgr::kLongestAnswerWait + 1);
    EXPECT_NEAR(AudioMgr::MusicVolume(), 1, 1e-3);
    EXPECT_EQ(PlayerData::LifeCount(), 1) << "nothing is paid without the answer";
}

// An advert watched while the device's clock stood two days ahead rests no longer than its cool-down once the clock is
// right again, as one watched on the true day does; it kept the button grey for the two days.
TEST_F(LivesShop, AnAdvertWatchedWithTheClockAheadRestsOnlyItsCoolDownOnceTheClockIsRight) {
    LoadRewardAdvert(driver);
    const double coolDown = double(ADMgr::oneLifeAdVo()->CoolDown) / TimeU::kMsPerSecond;
    for (const double ahead : {0.0, 2.0 * 86400}) {
        driver.MoveClock(ahead);
        LeaveLives(1);
        PlayerData::SetLifeAdRecoverCD(0);
        OpenShop();
        driver.Tap("adBtn");
        driver.WaitForWindowToClose("LifeStoreAlert");
        WatchAdvertToItsEnd(driver);
        driver.Wait(2);
        driver.MoveClock(-ahead);
        LeaveLives(1);
        OpenShop();
        EXPECT_TRUE(driver.Find("adBtn_Grey")) << ahead;
        driver.MoveClock(coolDown + 1);
        driver.Step(2);
        EXPECT_TRUE(driver.Find("adBtn"))
            << "the advert is back after its cool-down, the clock " << ahead << " s ahead";
        driver.PressBack();
        driver.WaitForWindowToClose("LifeStoreAlert");
        driver.WaitUntil("the next advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
    }
}

TEST_F(LivesShop, TheOffersAtTheBottomFollowHowShortTheLivesAre) {
    const struct {
        int lives;
        bool passRuns;
        std::vector<std::string> expected;
    } cases[] = {
        {GameMgr::LifeMaxCount(), true, {}},
        {3, false, {}},
        {3, true, {"Assets/Res/Prefabs_remote/UI/BattlePass/BattlePassBanner"}},
        {0, false, {kLifeGift}},
    };
    for (const auto& c : cases) {
        PlayerData::SetLifeCount(c.lives);
        PlayerData::SetLifeEndlessEndTime(0);
        PlayerData::GetActivityData().activityInfos[int(ActivityType::BattlePass)].State = c.passRuns;
        EXPECT_EQ(LifeStoreAlert::PlanBanners(), c.expected) << c.lives << " lives";
    }
}

TEST_F(LivesShop, AtNoLivesTheGiftStandsAtTheBottomAndTheBodyMakesRoom) {
    LeaveLives(0);
    OpenShop();
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.Find("bannerRect"));
    EXPECT_TRUE(driver.Shows("Life Gift"));
    EXPECT_FLOAT_EQ(driver.Find("LifeStoreAlert/Root")->LocalPosition().y, 234);
}

TEST_F(LivesShop, TooFewCoinsForARefillChargeNothingAndKeepTheShopOpen) {
    LeaveLives(1);
    PlayerData::SetGoldCoin(LifeStoreAlert::RefillPrice() - 1);
    OpenShop();
    driver.Tap("coinBtn");
    driver.Step(2);
    EXPECT_EQ(PlayerData::GoldCoin(), LifeStoreAlert::RefillPrice() - 1);
    EXPECT_EQ(PlayerData::LifeCount(), 1);
    EXPECT_TRUE(driver.Window("LifeStoreAlert") || driver.Window("CoinStoreAlert"));
}

// At no lives the gift is for sale at its price: bought, it fills the lives, pays its coins and boosters once, and the
// shop makes way for them.
TEST(LivesShopGift, TheGiftIsSoldAndFillsTheLives) {
    Driver driver;
    driver.LaunchToHome(30);
    PlayerData::SetLifeCount(0);
    PlayerData::SetLifeRecoverStartTime(TimeU::Now());
    const int coins = PlayerData::GoldCoin(), bombs = PlayerData::GetItemData().GetItemInfo(22).itemCount;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LifeStoreAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(LifeStoreAlert::kKey, {.queue = queue});
    driver.WaitForWindow("LifeStoreAlert");
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.Shows("$ 1.99")) << driver.Describe();

    driver.Tap("_buyBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    EXPECT_EQ(PlayerData::LifeCount(), GameMgr::LifeMaxCount());
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 2500);
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(22).itemCount, bombs + 2);

    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("LifeStoreAlert");
    driver.WaitUntil("the coins to land", [] { return GameMgr::currShowGoldCoinValue == PlayerData::GoldCoin(); });
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 2500) << "paid once";
}

// Bought in a level, the gift's coins show on the shop's own counter behind the thanks, as the lives beside it do:
// nothing flies to a shop's counter, so it follows the save while the window stands.
TEST(LivesShopGift, BoughtInALevelTheShopsCoinsShowWhatItBroughtBehindTheThanks) {
    Driver driver;
    Script::Run(driver, "open level:12; lives 1; lose-board; tap-if playButton; window LifeStoreAlert; wait 1");
    const int coins = PlayerData::GoldCoin();
    EXPECT_EQ(driver.TextOf("coinBar/Text"), NumberU::GetHumenReadStr(coins));
    driver.Tap("_buyBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    driver.Wait(0.5f);
    ASSERT_EQ(PlayerData::GoldCoin(), coins + 2500);
    EXPECT_TRUE(driver.Window("LifeStoreAlert"));
    EXPECT_EQ(driver.TextOf("coinBar/Text"), NumberU::GetHumenReadStr(coins + 2500));
    EXPECT_EQ(GameMgr::currShowGoldCoinValue, coins + 2500) << "the counters that follow the shown count";
}

// Too few coins for a refill open the coin shop in the lives shop's place: the coins bought there show on its counter
// as soon as the sale is made, behind its thanks.
TEST(LivesShopCoins, CoinsBoughtInTheShopThatTooFewOpenShowOnItsCounterBehindTheThanks) {
    Driver driver;
    driver.LaunchToHome(30);
    PlayerData::SetLifeCount(1);
    PlayerData::SetGoldCoin(100);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LifeStoreAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(LifeStoreAlert::kKey, {.queue = queue});
    driver.WaitForWindow("LifeStoreAlert");
    driver.Tap("coinBtn");
    driver.WaitForWindow("CoinStoreAlert");
    driver.Wait(1);
    EXPECT_EQ(driver.TextOf("CoinStoreAlert/topHub/Text"), "100");
    // A pack of coins, as its card sells it.
    IapMgr::PurchaseProduct(IapMgr::GetProductByName("Coin_2"));
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    driver.Wait(0.3f);
    const int coins = PlayerData::GoldCoin();
    ASSERT_GT(coins, 100);
    EXPECT_EQ(driver.TextOf("CoinStoreAlert/topHub/Text"), NumberU::GetHumenReadStr(coins));
}

// At home the shop's counter shows what the coin bars show: a pack's coins still on their way to the bar reach it when
// their flight lands, not before.
TEST(LivesShopCoins, AtHomeCoinsStillFlyingReachItsCounterWhenTheyLand) {
    Driver driver;
    driver.LaunchToHome(30);
    PlayerData::SetLifeCount(1);
    const int coins = PlayerData::GoldCoin();
    IapMgr::PurchaseProduct(IapMgr::GetProductByName("Coin_2"));
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("PayResultAlert");

    const ResQueuePtr queue = ResQueueU::GetQueue();
    LifeStoreAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(LifeStoreAlert::kKey, {.queue = queue});
    driver.WaitForWindow("LifeStoreAlert");
    const int bought = PlayerData::GoldCoin();
    ASSERT_GT(bought, coins);
    ASSERT_LT(GameMgr::currShowGoldCoinValue, bought) << "the coins are still flying";
    EXPECT_EQ(driver.TextOf("coinBar/Text"), NumberU::GetHumenReadStr(GameMgr::currShowGoldCoinValue));
    EXPECT_NE(driver.TextOf("coinBar/Text"), NumberU::GetHumenReadStr(bought)) << "ahead of the flight";

    driver.WaitUntil("the coins to land", [] { return GameMgr::currShowGoldCoinValue == PlayerData::GoldCoin(); });
    driver.Step(1);
    EXPECT_EQ(driver.TextOf("coinBar/Text"), NumberU::GetHumenReadStr(bought));
}
