// The coin challenge through taps: on its Friday its button opens the tiers; before the pack is bought a reached tier
// only shakes its lock; the pack, bought through the store's confirm sheet, unlocks the list in place; each reached
// tier then pays once, also when the game is killed straight after the tap.
#include "engine/animation/Animator.h"
#include "engine/core/DateTime.h"
#include "engine/storage/Files.h"
#include "game/config/EventTables.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/coin_challenge/CoinChallengeWindows.h"
#include "game/level/flow/start/LifeStoreAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/shop/IapMgr.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Workers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <unistd.h>

namespace {

// A Friday an hour into the challenge's days, after the piggy bank's.
const int64_t kChallengeFriday = DateTime(2027, 3, 12, 9).Stamp();

ActivityData& ChallengeEvents() { return PlayerData::GetActivityData(); }

// The player met the challenge on earlier visits: its content is on the device, so home's first check opens it.
Ref<CoinChallengeAlert> OpenChallengeFromHome(Driver& driver, int wins) {
    driver.LaunchToEventButton(ActivityType::CoinChallenge, "CoinChallengeBtn", 25);
    ChallengeEvents().coinChallengeCount = wins;
    driver.Tap("MainSceneUI/CoinChallengeBtn");
    const auto window = driver.WaitForWindow("CoinChallengeAlert").As<CoinChallengeAlert>();
    driver.Wait(1);
    return window;
}

Ref<CoinChallengeCell> TierCell(const Ref<CoinChallengeAlert>& window, int index) {
    return window->ringList->GetItemAt(index).As<CoinChallengeCell>();
}

void BuyTheChallengePack(Driver& driver) {
    driver.Tap("CoinChallengeAlert/buyBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.WaitForWindow("PayResultAlert");
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("PayResultAlert");
    driver.Wait(1);
}

}

TEST(CoinChallengeTest, ThePackUnlocksTheReachedTiersAndEachPaysOnce) {
    Driver driver({.now = kChallengeFriday});
    const auto window = OpenChallengeFromHome(driver, 3);
    ASSERT_GE(ActivityMgr::coinChallengeVos.size(), 3u);
    EXPECT_EQ(window->curIdx, 2) << "the list opens on the first tier not yet reached";
    EXPECT_TRUE(window->tipTxt->node->ActiveSelf());
    EXPECT_TRUE(driver.Shows("Unlock the challenge and claim coins at every target you reach!"));

    // Before the pack: a reached tier tells the player to unlock, an unreached one to win more; nothing pays.
    const int coins = PlayerData::GoldCoin();
    driver.Tap(TierCell(window, 0)->rewardBtn->node);
    driver.Wait(0.2f);
    EXPECT_TRUE(driver.Shows("Unlock the challenge to claim this reward!"));
    driver.Tap(TierCell(window, 0)->rewardBtn->node);
    driver.Wait(0.3f);
    EXPECT_FALSE(window->txtTip->isOnShow) << "a second tap on the same tier hides the tip";
    driver.Tap(TierCell(window, 2)->rewardBtn->node);
    driver.Wait(0.2f);
    EXPECT_TRUE(driver.Shows("Win more levels to reach this reward!"));
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_EQ(ChallengeEvents().coinChallengeMask, 0);

    BuyTheChallengePack(driver);
    ASSERT_EQ(ChallengeEvents().coinChallengeState, 2);
    ASSERT_TRUE(driver.Window("CoinChallengeAlert")) << "the purchase turns the window in place";
    EXPECT_TRUE(window->unlockedTipTxt->node->ActiveSelf());
    EXPECT_FALSE(window->tipTxt->node->ActiveSelf());
    EXPECT_FALSE(TierCell(window, 0)->lockAnimator->node->ActiveSelf());
    const int afterPack = PlayerData::GoldCoin();

    const CoinChallengeVo& first = *ActivityMgr::coinChallengeVos[0];
    const int pays = RewardConfigSet::ParseStr(ActivityMgr::GetCoinChallengeVoRewardByTier(&first))
                         .rewardConfigList.front()
                         .rewardCount;
    driver.Tap(TierCell(window, 0)->rewardBtn->node);
    EXPECT_EQ(PlayerData::GoldCoin(), afterPack + pays) << "paid at the tap, before the animation";
    EXPECT_TRUE(ActivityMgr::IsCoinChallengeTierClaimed(first.Id));
    driver.Tap(TierCell(window, 0)->rewardBtn->node);
    driver.Wait(1.5f);
    EXPECT_EQ(TierCell(window, 0)->state, 2);
    driver.Tap(TierCell(window, 0)->rewardBtn->node);
    driver.Wait(0.5f);
    EXPECT_EQ(PlayerData::GoldCoin(), afterPack + pays) << "a claimed tier pays nothing more";
    EXPECT_EQ(window->lockCount, 0) << "the list scrolls again once the claim has played";

    // An unreached tier of a bought pack still pays nothing.
    driver.Tap(TierCell(window, 2)->rewardBtn->node);
    driver.Wait(0.2f);
    EXPECT_EQ(PlayerData::GoldCoin(), afterPack + pays);
}

// The challenge's time runs out with its window open. With no tier reached there is nothing left to sell: the window
// takes its pack away rather than sell it for nothing. With a tier reached the pack stays, the last chance to unlock
// it.
class CoinChallengeEnd : public testing::TestWithParam<int> {};

TEST_P(CoinChallengeEnd, TheWindowSellsThePackOnlyForTiersReached) {
    const int wins = GetParam();
    Driver driver({.now = kChallengeFriday});
    const auto window = OpenChallengeFromHome(driver, wins);
    ASSERT_TRUE(window->buyBtn->node->ActiveSelf()) << "on sale while the challenge runs";
    driver.SetClock(ChallengeEvents().GetActivityInfo(ActivityType::CoinChallenge).EndTime + 60'000);
    driver.Wait(2);
    ASSERT_TRUE(window->isFinished);
    EXPECT_EQ(window->buyBtn->node->ActiveSelf(), wins > 0);
    EXPECT_EQ(driver.Shows("Unlock the challenge and claim coins at every target you reach!"), wins > 0);
}

INSTANTIATE_TEST_SUITE_P(, CoinChallengeEnd, testing::Values(0, 1), [](const testing::TestParamInfo<int>& info) {
    return std::string(info.param == 0 ? "NoTierReached" : "ATierReached");
});

// A kill in the frame after the claim's tap keeps the coins and the claim mark together.
TEST(CoinChallengeTest, AKillAfterAClaimKeepsTheCoinsAndTheMarkTogether) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string coinsFile = folder + "/coins_before.txt";
    const int ended = InAnotherProcess([&] {
        alarm(120);
        Driver driver({.dataFolder = folder, .now = kChallengeFriday});
        const auto window = OpenChallengeFromHome(driver, 1);
        BuyTheChallengePack(driver);
        std::ofstream(coinsFile) << PlayerData::GoldCoin();
        driver.Tap(TierCell(window, 0)->rewardBtn->node);
        driver.Step(1);
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);
    int coinsBefore = -1;
    std::ifstream(coinsFile) >> coinsBefore;
    ASSERT_GT(coinsBefore, 0);

    Driver driver({.dataFolder = folder, .now = kChallengeFriday + 60'000});
    driver.Launch();
    const CoinChallengeVo& first = *ActivityMgr::coinChallengeVos.at(0);
    const int pays = RewardConfigSet::ParseStr(ActivityMgr::GetCoinChallengeVoRewardByTier(&first))
                         .rewardConfigList.front()
                         .rewardCount;
    EXPECT_TRUE(ActivityMgr::IsCoinChallengeTierClaimed(first.Id));
    EXPECT_EQ(PlayerData::GoldCoin(), coinsBefore + pays);
    EXPECT_FALSE(ActivityMgr::ClaimCoinChallengeTier(first.Id)) << "nothing is left to claim twice";
}

// Where the list opens, and what the tip under the price says.
TEST(CoinChallengeTest, TheListOpensOnTheNextTierToReach) {
    const CoinChallengeVo a{.Id = 1, .TargetNum = 2}, b{.Id = 2, .TargetNum = 5}, c{.Id = 3, .TargetNum = 5},
        d{.Id = 4, .TargetNum = 9};
    const std::vector<const CoinChallengeVo*> tiers{&a, &b, &c, &d};
    struct Case {
        int count, index;
        std::string_view tip;
    };
    for (const Case& test : {Case{0, 0, "2023003"}, Case{2, 2, "2023003"}, Case{4, 2, "2023003"}, Case{5, 3, "2023003"},
                             Case{9, 3, "2023004"}, Case{30, 3, "2023004"}}) {
        EXPECT_EQ(CoinChallengeLook::OpenIndex(tiers, test.count), test.index) << test.count;
        EXPECT_EQ(CoinChallengeLook::TipTextId(tiers, test.count), test.tip) << test.count;
    }
    EXPECT_EQ(CoinChallengeLook::OpenIndex({}, 3), 0);
    EXPECT_EQ(CoinChallengeLook::TipTextId({}, 0), "2023003");
}

// A pack bought in a level is announced by the challenge's window at a later home visit, and only once.
TEST(CoinChallengeTest, APackBoughtInALevelShowsItsWindowAtHomeOnce) {
    Driver driver({.now = kChallengeFriday});
    // Closes what a visit pops up over some seconds, and tells whether the challenge's window was among it.
    const auto passPopups = [&] {
        bool shown = false;
        for (int i = 0; i < 20; ++i) {
            driver.Wait(0.5f);
            if (driver.Window("DailySignAlert") && driver.Shows("Collect")) driver.Tap("DailySignAlert/GetBtn", 1);
            if (driver.Window("CoinChallengeAlert")) shown = true;
            for (const std::string_view close :
                 {"CoinChallengeAlert/closeBtn", "MonthlyGiftAlert/_closeBtn", "WeekendGiftAlert/closeBtn",
                  "WeekGiftAlert/_closeBtn", "NewFriendTaskAlert/closeBtn", "CardStartNotifyAlert/Close",
                  "NewbieGiftAlert/closeBtn", "BattlePassFinishedAlert/Close", "SpinAlert/Close"})
                if (driver.Find(close)) driver.Tap(close, 1);
        }
        return shown;
    };
    const auto arriveHome = [&] { passPopups(); };
    const auto visitHome = [&] {
        SceneMgr::Instance()->LoadScene("MainScene");
        driver.WaitForScene("MainScene");
        driver.WaitForHome();
        return passPopups();
    };
    driver.LaunchToHome(25);
    arriveHome();
    ASSERT_EQ(ChallengeEvents().GetActivityInfo(ActivityType::CoinChallenge).State, 1);
    EXPECT_FALSE(visitHome()) << "its own rule has announced it today";

    // The store's grant of a pack bought from a banner inside a level.
    GameMgr::isInLevelScene = true;
    ActivityMgr::PickCoinChallengeRewards(*IapMgr::GetProductByName("Coin_Challenge"));
    GameMgr::isInLevelScene = false;
    // Other offers may take the first visits' room; the challenge's turn comes, once.
    bool shown = false;
    for (int visit = 0; visit < 5 && !shown; ++visit) shown = visitHome();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ActivityMgr::isCoinChallengeBuyInLevel);
    EXPECT_FALSE(visitHome());
    EXPECT_FALSE(visitHome());
}

// At home with no lives, the life store offers the challenge: its banner closes the store to open the challenge.
Ref<CoinChallengeAlert> OpenChallengeFromTheLifeStore(Driver& driver) {
    OpenChallengeFromHome(driver, 3)->CloseView();
    driver.WaitForWindowToClose("CoinChallengeAlert");
    PlayerData::SetLifeCount(0);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LifeStoreAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(LifeStoreAlert::kKey, {.queue = queue});
    driver.WaitForWindow("LifeStoreAlert");
    driver.WaitUntil("the challenge's banner", [&] { return bool(driver.Find("CoinChallengeBanner/_buyBtn")); });
    driver.Wait(0.5f);
    driver.Find("CoinChallengeBanner")->GetComponent<CoinChallengeBanner>()->OnBuyBtnClick();
    const auto window = driver.WaitForWindow("CoinChallengeAlert").As<CoinChallengeAlert>();
    driver.Wait(1);
    EXPECT_FALSE(driver.Window("LifeStoreAlert"));
    return window;
}

// Once the pack is bought, the challenge's close fills the lives that the store promised, though the store is gone.
TEST(CoinChallengeTest, BoughtFromTheLifeStoreAtHomeItFillsTheLivesItPromised) {
    Driver driver({.now = kChallengeFriday});
    const auto window = OpenChallengeFromTheLifeStore(driver);
    BuyTheChallengePack(driver);
    ASSERT_EQ(ChallengeEvents().coinChallengeState, 2);
    window->CloseView();
    driver.Wait(1);
    EXPECT_EQ(PlayerData::LifeCount(), GameMgr::LifeMaxCount());
    EXPECT_FALSE(driver.Window("LifeStoreAlert"));
}

// The lives come with the purchase: a game killed while the bought window is still open finds them at its next start.
TEST(CoinChallengeTest, TheLivesPromisedByTheLifeStoreSurviveAKillBeforeTheWindowCloses) {
    const std::string folder = Files::CreateTemporaryFolder();
    const int ended = InAnotherProcess([&] {
        alarm(120);
        Driver driver({.dataFolder = folder, .now = kChallengeFriday});
        OpenChallengeFromTheLifeStore(driver);
        BuyTheChallengePack(driver);
        if (ChallengeEvents().coinChallengeState != 2) _exit(3);
        driver.Step(1);
        raise(SIGKILL);
    });
    ASSERT_EQ(ended, -SIGKILL);

    Driver driver({.dataFolder = folder, .now = kChallengeFriday + 60'000});
    driver.Launch();
    EXPECT_EQ(ChallengeEvents().coinChallengeState, 2);
    EXPECT_EQ(PlayerData::LifeCount(), GameMgr::LifeMaxCount());
}
