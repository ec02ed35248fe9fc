// The spin wheel: its eight-hour periods, the segments read from its table, the draw with its guaranteed jackpot,
// and, through the real window, what a spin grants, counts and saves.
#include "game/shop/SpinWheel.h"
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/scene/Template.h"
#include "engine/storage/Prefs.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/shop/GoldShopData.h"
#include "game/shop/GoldShopMgr.h"
#include "game/shop/SpinAlert.h"
#include "game/shop/SpinData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

int64_t Utc(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return DateTime(year, month, day, hour, minute, second).Stamp();
}

std::vector<SpinRewardVo> Rows(std::initializer_list<int> weights) {
    std::vector<SpinRewardVo> rows;
    int id = 1;
    for (const int weight : weights) rows.push_back({id++, "2_" + std::to_string(weight), weight});
    return rows;
}

}

TEST(SpinPeriod, APeriodEndsAtEightSixteenAndMidnightUtc) {
    struct Case {
        int64_t last, now;
        bool over;
    };
    const Case cases[] = {
        {0, Utc(2026, 3, 1, 10), true},                            // a new player's record of zeros
        {Utc(2023, 12, 31, 23, 30), Utc(2024, 1, 1, 0, 30), true}, // from before the days' base
        {Utc(2026, 3, 1, 7), Utc(2026, 3, 1, 7, 59, 59), false},
        {Utc(2026, 3, 1, 7), Utc(2026, 3, 1, 8), true},
        {Utc(2026, 3, 1, 8), Utc(2026, 3, 1, 15, 59, 59), false},
        {Utc(2026, 3, 1, 15, 59, 59), Utc(2026, 3, 1, 16), true},
        {Utc(2026, 3, 1, 16, 30), Utc(2026, 3, 1, 23, 59, 59), false},
        {Utc(2026, 3, 1, 16, 30), Utc(2026, 3, 2, 0, 0, 1), true},
        {Utc(2026, 3, 1, 9), Utc(2026, 3, 2, 9), true}, // a day later, at an earlier hour of the period
    };
    for (const Case& c : cases) EXPECT_EQ(SpinData::IsPeriodOver(c.last, c.now), c.over) << c.last << " " << c.now;
}

TEST(SpinPeriod, TheWindowCountsDownToTheNextBoundary) {
    EXPECT_EQ(SpinData::NextPeriodStart(Utc(2026, 3, 1, 0)), Utc(2026, 3, 1, 8));
    EXPECT_EQ(SpinData::NextPeriodStart(Utc(2026, 3, 1, 7, 59, 59)), Utc(2026, 3, 1, 8));
    EXPECT_EQ(SpinData::NextPeriodStart(Utc(2026, 3, 1, 8)), Utc(2026, 3, 1, 16));
    EXPECT_EQ(SpinData::NextPeriodStart(Utc(2026, 3, 1, 16)), Utc(2026, 3, 2, 0));
    EXPECT_EQ(SpinData::NextPeriodStart(Utc(2026, 12, 31, 23, 59)), Utc(2027, 1, 1, 0));
    // The clock counts whole seconds up, and stops at nought.
    EXPECT_EQ(SpinWheel::ClockText(SpinWheel::SecondsLeft(Utc(2026, 3, 1, 8), Utc(2026, 3, 1, 0) + 1)), "08:00:00");
    EXPECT_EQ(SpinWheel::ClockText(SpinWheel::SecondsLeft(Utc(2026, 3, 1, 8), Utc(2026, 3, 1, 7, 59, 30))), "00:00:30");
    EXPECT_EQ(SpinWheel::ClockText(SpinWheel::SecondsLeft(0, 5)), "00:00:00");
}

TEST(SpinPeriod, AResetClearsTheDaysCountsButNotTheJackpotRun) {
    SpinData data{.lastDayRefreshTime = Utc(2026, 3, 1, 9),
                  .todayAdSpinCount = 6,
                  .todayOpenSpinCount = 3,
                  .jackpotNum = 1,
                  .noJackpotNum = 12};
    data.RefreshSpinData(Utc(2026, 3, 1, 15));
    EXPECT_EQ(data.todayAdSpinCount, 6);
    data.RefreshSpinData(Utc(2026, 3, 1, 16, 0, 1));
    EXPECT_EQ(data.lastDayRefreshTime, Utc(2026, 3, 1, 16, 0, 1));
    EXPECT_EQ(data.todayAdSpinCount, 0);
    EXPECT_EQ(data.todayOpenSpinCount, 0);
    EXPECT_EQ(data.jackpotNum, 1);
    EXPECT_EQ(data.noJackpotNum, 12);
}

// The free spin comes once a period, however the device's clock is turned: a period whose spins were begun finds
// them had when the clock comes back to it, as does one before the save began; a period not begun before has its own.
TEST(SpinPeriod, AClockTurnedBackBeginsNoPeriodTwice) {
    PlayerData::SetFirstLoginTime(Utc(2026, 2, 1, 9));
    SpinData data{.lastDayRefreshTime = Utc(2026, 3, 1, 9), .todayAdSpinCount = 1};
    struct Step {
        int64_t now;
        int spinsHad;
        const char* what;
    };
    // A period begun before begins nothing: the spins of the period begun last stand, used in whatever period the
    // clock shows, so that no period gives more than its six and the running one loses none to a turn and back.
    const Step steps[] = {
        {Utc(2036, 3, 1, 9), 0, "a period ten years ahead"},
        {Utc(2026, 3, 1, 10), 1, "back to the period begun before it"},
        {Utc(2026, 3, 1, 17), 0, "the next period"},
        {Utc(2026, 3, 1, 11), 1, "back to a period begun before: nothing begins"},
        {Utc(2026, 3, 1, 18), 1, "forward to the running period again: its spins stand"},
        {Utc(2036, 3, 1, 10), 1, "ahead again, to the period begun there"},
        {Utc(2026, 1, 1, 9), 1, "before the save began"},
        {Utc(2026, 3, 2, 1), 0, "the next day's first period"},
    };
    for (const Step& step : steps) {
        data.RefreshSpinData(step.now);
        EXPECT_EQ(data.todayAdSpinCount, step.spinsHad) << step.what;
        data.todayAdSpinCount = std::max(data.todayAdSpinCount, 1); // the free spin, taken
    }
    const SpinData kept = *Json::Read<SpinData>(Json::Write(data));
    EXPECT_EQ(kept.periodsBegun.spans, data.periodsBegun.spans) << "as the save and its cloud copy keep them";

    // Two launches a day ahead, a day apart, with no spin; then the true days, with a spin on the first of them. The
    // day met ahead, reached, has its own spins (none), not those of the day before.
    SpinData turned{.lastDayRefreshTime = Utc(2026, 3, 1, 9)};
    const struct {
        int64_t now;
        int spinsHad;
        bool spin;
    } turns[] = {
        {Utc(2026, 3, 2, 13), 0, false}, {Utc(2026, 3, 3, 13), 0, false}, {Utc(2026, 3, 1, 14), 0, false},
        {Utc(2026, 3, 2, 14), 0, true},  {Utc(2026, 3, 3, 14), 0, false}, {Utc(2026, 3, 2, 15), 1, false},
    };
    for (const auto& turn : turns) {
        turned.RefreshSpinData(turn.now);
        EXPECT_EQ(turned.todayAdSpinCount, turn.spinsHad) << TimeU::UtcStampText(turn.now);
        if (turn.spin) ++turned.todayAdSpinCount;
    }
}

TEST(SpinSegments, TheLightestRowBelowAHundredIsTheJackpotAndLeadsTheWheel) {
    std::vector<SpinRewardVo> rows = Rows({20, 10, 5, 15, 5, 20, 15, 10});
    rows.push_back({9, "1_0_900|2_150", 0});
    const SpinWheel wheel = SpinWheel::Fill(rows);
    ASSERT_EQ(wheel.spinRewardVos.size(), 8u);
    // The first of the two lightest, moved to the front; the others keep their order.
    std::vector<int> ids;
    for (const SpinRewardVo& row : wheel.spinRewardVos) ids.push_back(row.Id);
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 2, 4, 5, 6, 7, 8}));
    ASSERT_TRUE(wheel.boxRewards);
    EXPECT_EQ(wheel.BoxRewardText(), "1_0_900|2_150");
    // Cumulative, lightest first, ties in their order.
    const std::vector<std::pair<int, int>> sums{{3, 5}, {5, 10}, {2, 20}, {8, 30}, {4, 45}, {7, 60}, {1, 80}, {6, 100}};
    EXPECT_EQ(wheel.weightDic, sums);

    EXPECT_EQ(SpinWheel::Fill(Rows({100, 120})).spinRewardVos.front().Id, 1) << "none below 100: the first row";
    EXPECT_EQ(SpinWheel::Fill(Rows({5})).BoxRewardText(), SpinConfig::totalRewardConfig);
}

TEST(SpinDraw, EachSegmentWinsItsShareOfTheHundredDraws) {
    // Weights 5, 10, 15, 20, 20, 10, 10, 10; the weight 5 row wins for 0 to 5, six values.
    const SpinWheel wheel = SpinWheel::Fill(Rows({20, 5, 15, 10, 20, 10, 10, 10}));
    const SpinData lucky{.jackpotNum = 1};
    std::map<int, int> wins;
    for (int r = 0; r < 100; ++r) ++wins[wheel.spinRewardVos.at(size_t(wheel.GetRewardIndex(lucky, r))).Id];
    EXPECT_EQ(wins[2], 6);
    EXPECT_EQ(wins[4], 10);
    EXPECT_EQ(wins[3], 15);
    EXPECT_EQ(wins[1], 20);
    EXPECT_EQ(wins[5], 19) << "the heaviest wins what is left after the others";
    EXPECT_EQ(wheel.GetRewardIndex(lucky, 0), 0);
    EXPECT_EQ(wheel.GetRewardIndex(lucky, 6), wheel.IndexOfId(4));
}

TEST(SpinDraw, WhatTheWeightsLeaveOverFallsToTheJackpot) {
    // Weights summing to 90, no row with id 0.
    const SpinWheel wheel = SpinWheel::Fill(Rows({20, 5, 15, 10, 10, 10, 10, 10}));
    const SpinData data{.jackpotNum = 1};
    EXPECT_NE(wheel.GetRewardIndex(data, 90), 0);
    for (int r = 91; r < 100; ++r) EXPECT_EQ(wheel.GetRewardIndex(data, r), 0) << r;
}

TEST(SpinDraw, AJackpotIsGuaranteedAfterARunOfMisses) {
    const SpinWheel wheel = SpinWheel::Fill(Rows({20, 5, 15, 10, 20, 10, 10, 10}));
    constexpr int kMiss = 99; // the heaviest row
    // A new player's sixth spin at the latest is their first jackpot.
    SpinData data;
    for (int spin = 1; spin <= 5; ++spin) {
        EXPECT_NE(wheel.GetRewardIndex(data, kMiss), 0) << spin;
        data.GetReward(false);
    }
    EXPECT_EQ(wheel.GetRewardIndex(data, kMiss), 0);
    data.GetReward(true);
    EXPECT_EQ(data.jackpotNum, 1);
    EXPECT_EQ(data.noJackpotNum, 0);
    // After that, 49 misses make the 50th spin a jackpot.
    for (int spin = 1; spin <= 49; ++spin) {
        EXPECT_NE(wheel.GetRewardIndex(data, kMiss), 0) << spin;
        data.GetReward(false);
    }
    EXPECT_EQ(wheel.GetRewardIndex(data, kMiss), 0);
}

namespace {

// This period's spins used so far, by a player who has had a jackpot.
void SaveSpinsUsed(int used) {
    SpinData data = PlayerData::GetSpinData();
    data.todayAdSpinCount = used;
    data.jackpotNum = 1;
    data.lastDayRefreshTime = TimeU::Now();
    data.SaveData();
}

class SpinWindow : public testing::Test {
protected:
    void SetUp() override {
        driver.SaveReturningPlayer(48);
        PlayerData::SetGoldCoin(1000);
        driver.OpenStage();
    }
    void TearDown() override {
        DebugMgr::IsSpinDebug = false;
        DebugMgr::IsSpinAdDebug = false;
    }

    Ref<SpinAlert> Open() {
        UIMgr::Instance()->ShowAlert(SpinAlert::kKey);
        return driver.WaitForWindow("SpinAlert").As<SpinAlert>();
    }

    static SpinData Saved() { return Json::Read<SpinData>(Prefs::GetString("kSpinData", "{}")).value_or(SpinData{}); }

    Driver driver;
};

}

TEST_F(SpinWindow, TheFreeSpinIsGrantedCountedAndSavedTheMomentTheWheelStarts) {
    DebugMgr::IsSpinDebug = true; // the jackpot segment: 500 coins
    const Ref<SpinAlert> window = Open();
    EXPECT_TRUE(window->freeSpinBtn->node->ActiveInHierarchy());
    window->OnClickSpin();
    window->OnClickSpin(); // a second tap while it turns does nothing
    driver.Step();
    // Killed now, the game has the reward and no free spin left, and what the free spin paid is noted with its
    // period: a copy of the save that took the same period's free spin on another device is paid it once.
    EXPECT_EQ(PlayerData::GoldCoin(), 1500);
    EXPECT_EQ(Saved().todayAdSpinCount, 1);
    EXPECT_EQ(Saved().jackpotNum, 1);
    const auto paidFor = [](int part) -> std::string {
        const std::optional<SettledRuns> settled = Json::Read<SettledRuns>(Prefs::GetString("kSettledRuns", "{}"));
        const PaidRun* paid = settled
                                  ? settled->PaidFor(int(ActivityType::Spin),
                                                     SpinData::PeriodStart(TimeU::Now()) + 8 * TimeU::kMsPerHour, part)
                                  : nullptr;
        return paid ? paid->rewards : "";
    };
    EXPECT_TRUE(paidFor(1).starts_with("2_500")) << Prefs::GetString("kSettledRuns", "{}");
    EXPECT_FALSE(window->closeBtn->node->ActiveInHierarchy());
    driver.Wait(11);
    EXPECT_EQ(window->tfSpin->LocalAngle(), 0) << "it stops on the segment drawn";
    EXPECT_TRUE(window->getRewardBtn->node->ActiveInHierarchy());
    EXPECT_EQ(PlayerData::GoldCoin(), 1500);
    EXPECT_EQ(Saved().todayAdSpinCount, 1) << "stopping counts nothing more";
    window->OnGetRewardBtnClick();
    driver.Wait(2);
    EXPECT_TRUE(window->closeBtn->node->ActiveInHierarchy());
    EXPECT_EQ(window->ButtonState(), ADMgr::Instance()->IsRewardAdLoaded() ? 1 : 3);
}

TEST_F(SpinWindow, TheSixthSpinLightsTheLastLampGrantsTheBoxOnceAndCloses) {
    DebugMgr::IsSpinAdDebug = true; // every spin as if its video had been watched
    SaveSpinsUsed(5);
    const Ref<SpinAlert> window = Open();
    const int coins = PlayerData::GoldCoin();
    window->OnClickSpin();
    driver.Step();
    // Killed now, the game has the spin's reward and the box's coins.
    const int granted = PlayerData::GoldCoin();
    EXPECT_GE(granted, coins + 150);
    EXPECT_EQ(Saved().todayAdSpinCount, 6);
    driver.Wait(11);
    ASSERT_TRUE(window->getRewardBtn->node->ActiveInHierarchy());
    window->OnGetRewardBtnClick();
    driver.WaitForWindowToClose("SpinAlert", 6);
    EXPECT_EQ(PlayerData::GoldCoin(), granted) << "the box's coins, once";
    EXPECT_EQ(Saved().todayAdSpinCount, 6);
    // The box is the period's, noted with it as the free spin is; a spin for an advert notes nothing.
    const std::optional<SettledRuns> settled = Json::Read<SettledRuns>(Prefs::GetString("kSettledRuns", "{}"));
    ASSERT_TRUE(settled);
    const int64_t end = SpinData::PeriodStart(TimeU::Now()) + 8 * TimeU::kMsPerHour;
    EXPECT_TRUE(settled->PaidFor(int(ActivityType::Spin), end, 7));
    EXPECT_FALSE(settled->PaidFor(int(ActivityType::Spin), end, 6));
}

TEST_F(SpinWindow, ClosingWhileTheBoxIsDueGrantsItOnClose) {
    const Ref<SpinAlert> window = Open();
    const int coins = PlayerData::GoldCoin();
    window->isShowBoxReward = true;
    window->OnCloseBtn();
    window->OnCloseBtn();
    driver.WaitForWindowToClose("SpinAlert", 3);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 150);
}

TEST(SpinHomeButton, ShowsWhileSpinsAreLeftAndOpensTheWheel) {
    Driver driver;
    driver.SaveReturningPlayer(25);
    PlayerData::GetActivityData().SetActivityState(ActivityType::Spin, ActivityInfo::kOpen);
    PlayerData::GetActivityData().SaveData();
    driver.LaunchToHome(25);
    driver.Wait(2);
    const Ref<ActivityButton> entry = MainScene::Instance()->mainSceneUI->ActivityBtn(ActivityType::Spin);
    ASSERT_TRUE(entry && entry->node->ActiveInHierarchy());
    const Ref<Node> button = entry->node;
    driver.Tap(button);
    const Ref<SpinAlert> wheel = driver.WaitForWindow("SpinAlert").As<SpinAlert>();
    // All six spent: after the window has closed the button goes.
    PlayerData::GetSpinData().todayAdSpinCount = SpinConfig::SPIN_AD_PALY_COUNT;
    wheel->OnCloseBtn();
    driver.WaitForWindowToClose("SpinAlert");
    driver.Step(2);
    EXPECT_FALSE(button->ActiveInHierarchy());
}

// With the free spin used the button's dot offers a spin for an advert: only while a spin advert is configured and a
// rewarded advert is loaded.
TEST(SpinHomeButton, ItsDotAfterTheFreeSpinNeedsASpinAdvertAndALoadedOne) {
    Driver driver;
    driver.SaveReturningPlayer(25);
    PlayerData::GetActivityData().SetActivityState(ActivityType::Spin, ActivityInfo::kOpen);
    PlayerData::GetActivityData().SaveData();
    driver.LaunchToHome(25);
    PlayerData::GetSpinData().todayAdSpinCount = 1;
    ADMgr::Instance()->PreInit();
    ADMgr::Instance()->InitAd(false);
    driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    const Ref<ActivityButton> entry = screen->ActivityBtn(ActivityType::Spin);
    driver.WaitUntil("the spin's node", [&] { return entry->activityNode && entry->node->ActiveInHierarchy(); });
    screen->OnUpdateActiveBtn();
    EXPECT_TRUE(entry->activityNode->red->ActiveSelf());
    AdsCFG::items.erase("AdskLuckySpin");
    screen->OnUpdateActiveBtn();
    EXPECT_FALSE(entry->activityNode->red->ActiveSelf()) << "no spin advert to offer";
}

namespace {

// A player whose free spin of this period is used, with adverts of the house network.
class SpinAdverts : public SpinWindow {
protected:
    void SetUp() override {
        SpinWindow::SetUp();
        SaveSpinsUsed(1);
        ADMgr::Instance()->PreInit();
        ADMgr::Instance()->InitAd(false);
        driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
    }

    void WatchToTheEnd() {
        driver.Wait(8);
        driver.Tap("advertCloseBtn");
        driver.Wait(1);
    }
};

}

TEST_F(SpinAdverts, AWatchedVideoSpinsOncePaysOnceAndTheNextIsOfferedAgain) {
    const Ref<SpinAlert> window = Open();
    ASSERT_EQ(window->ButtonState(), 1);
    const int coins = PlayerData::GoldCoin();
    window->OnClickSpin();
    window->OnClickSpin(); // a double tap starts one advert
    driver.Step();
    EXPECT_EQ(Saved().todayAdSpinCount, 1) << "nothing is used before the video has been watched";
    WatchToTheEnd();
    EXPECT_EQ(Saved().todayAdSpinCount, 2);
    EXPECT_EQ(PlayerData::DailyRvAdCount(), 1);
    driver.Wait(11);
    ASSERT_TRUE(window->getRewardBtn->node->ActiveInHierarchy());
    const int afterSpin = PlayerData::GoldCoin();
    EXPECT_GE(afterSpin, coins);
    window->OnGetRewardBtnClick();
    driver.WaitUntil("the next video", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 60);
    driver.Step();
    EXPECT_EQ(window->ButtonState(), 1);
    EXPECT_TRUE(window->startSpinBtn->node->ActiveInHierarchy());
    EXPECT_EQ(PlayerData::GoldCoin(), afterSpin);
    EXPECT_EQ(Saved().todayAdSpinCount, 2);
}

// One closed before its bar is full turns nothing and uses no spin; the button offers the video again.
TEST_F(SpinAdverts, AVideoClosedBeforeItsBarIsFullSpinsNothing) {
    const Ref<SpinAlert> window = Open();
    window->OnClickSpin();
    driver.WaitUntil("the advert", [this] { return bool(driver.Find("advertCloseBtn")); }, 10);
    driver.Tap("advertCloseBtn");
    driver.Wait(3);
    EXPECT_EQ(Saved().todayAdSpinCount, 1);
    EXPECT_FALSE(window->getRewardBtn->node->ActiveInHierarchy());
    driver.WaitUntil("the next video", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 60);
    driver.Step();
    EXPECT_EQ(window->ButtonState(), 1);
}

TEST_F(SpinAdverts, AVideoThatEndsAfterItsWindowHasGoneStartsNothing) {
    const Ref<SpinAlert> window = Open();
    window->OnClickSpin();
    driver.Step();
    Destroy(window->node);
    WatchToTheEnd();
    driver.Wait(12);
    EXPECT_EQ(Saved().todayAdSpinCount, 1);
}

TEST(SpinPopup, ASecondHomeVisitOffersTheWheelWhileItsFreeSpinIsUnused) {
    Driver driver;
    driver.SaveReturningPlayer(25);
    PlayerData::GetActivityData().SetActivityState(ActivityType::Spin, ActivityInfo::kOpen);
    // The new player's tasks are all claimed: their list would take the last of the visit's three event windows.
    PlayerData::GetActivityData().SetActivityState(ActivityType::NewFriendTask, ActivityInfo::kFinished);
    PlayerData::GetActivityData().SaveData();
    driver.LaunchToHome(25);
    driver.Wait(3);
    EXPECT_FALSE(driver.Window("SpinAlert")) << "the first visit after launch has only owed rewards";
    // The battle pass's ticket offer, due at this pass level, would come before the events and take the visit's last
    // window: it counts as made this run.
    GameMgr::isBpBuyPopuped = true;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    // The newbie gift that runs from this level announces itself first; the battle pass in its first season does not.
    driver.WaitForWindow("NewbieGiftAlert", 20)->OnCloseBtn();
    const Ref<SpinAlert> wheel = driver.WaitForWindow("SpinAlert", 20).As<SpinAlert>();
    EXPECT_EQ(wheel->ButtonState(), 2);
    // Closed, it lets the queue go on and is not offered again in the visit.
    wheel->OnCloseBtn();
    driver.WaitForWindowToClose("SpinAlert");
    driver.Wait(3);
    EXPECT_FALSE(driver.Window("SpinAlert"));
}

// ... and also when every pack is bought, if a window sent the player to the shop: closing the shop brings it back.
TEST_F(SpinWindow, FromTheShopTheBoxTakesThePlayerBackUnlessEveryGoldShopPackIsBought) {
    DebugMgr::IsSpinAdDebug = true;
    std::vector<int> returns;
    ObserverMgr::addObserver("MainSceneUI_FlyRewardGiftBox",
                             Callback<const Payload&>(Unowned([&](const Payload& payload) {
                                 returns.push_back(payload.Get<std::optional<int>>(4).value_or(0));
                             })));
    GoldShopMgr::Instance().CheckUpdateGoldShop();
    ASSERT_FALSE(GoldShopMgr::Instance().GetProductList().empty());
    const struct {
        uint64_t bought;
        bool sentToTheShop;
    } cases[] = {{~uint64_t(0), false}, {uint64_t(0), false}, {~uint64_t(0), true}};
    for (const auto& [bought, sentToTheShop] : cases) {
        if (sentToTheShop) {
            UIMgr::Instance()->ShowAlert<CoinStoreAlert>(CoinStoreAlert::kKey, Unowned([](Ref<CoinStoreAlert> shop) {
                                                             shop->AddCloseCallback(Unowned([] {}));
                                                             shop->HandCloseActionToTheWheel();
                                                         }));
            driver.WaitForWindow("CoinStoreAlert");
            UIMgr::Instance()->CloseAlert(CoinStoreAlert::kKey);
            driver.WaitForWindowToClose("CoinStoreAlert");
        }
        PlayerData::GetGoldShopData().StateFlag = bought;
        SaveSpinsUsed(5);
        UIMgr::Instance()->ShowAlert<SpinAlert>(SpinAlert::kKey, Unowned([](Ref<SpinAlert> wheel) {
                                                    wheel->SetReturnType(SpinAlert::SpinReturnType::CoinStore);
                                                }));
        const Ref<SpinAlert> wheel = driver.WaitForWindow("SpinAlert").As<SpinAlert>();
        driver.Wait(11);
        ASSERT_TRUE(wheel->getRewardBtn->node->ActiveInHierarchy()) << "it spun by itself";
        wheel->OnGetRewardBtnClick();
        driver.WaitForWindowToClose("SpinAlert", 6);
    }
    EXPECT_EQ(returns, (std::vector<int>{-1, 1, 1}));
}

TEST_F(SpinWindow, HiddenAndShownAgainMidSpinItGoesOnWithThatSpin) {
    DebugMgr::IsSpinDebug = true;
    const Ref<SpinAlert> window = Open();
    window->OnClickSpin();
    driver.Wait(2);
    window->node->SetActive(false);
    driver.Step();
    window->node->SetActive(true);
    driver.Wait(10);
    EXPECT_TRUE(window->getRewardBtn->node->ActiveInHierarchy());
    window->OnGetRewardBtnClick();
    EXPECT_EQ(Saved().todayAdSpinCount, 1);
    window->OnCloseBtn();
    driver.WaitForWindowToClose("SpinAlert", 2);
}

TEST_F(SpinWindow, HiddenDuringTheLastLampsFlightItStillGrantsTheBoxAndCloses) {
    DebugMgr::IsSpinAdDebug = true;
    SaveSpinsUsed(5);
    const Ref<SpinAlert> window = Open();
    window->OnClickSpin();
    driver.Wait(11);
    const int coins = PlayerData::GoldCoin();
    window->OnGetRewardBtnClick();
    driver.Wait(0.5f);
    window->node->SetActive(false);
    driver.Step();
    window->node->SetActive(true);
    driver.WaitForWindowToClose("SpinAlert", 6);
    EXPECT_EQ(PlayerData::GoldCoin(), coins) << "the box was granted with the spin, and only then";
}

// The reward's trail to its lamp is let go after the flight, and with the window should the window close during it,
// where it stayed loaded for the run.
TEST_F(SpinWindow, TheTrailToTheLampIsLetGoAfterItsFlightOrWithTheWindow) {
    DebugMgr::IsSpinDebug = true;
    DebugMgr::IsSpinAdDebug = true; // the second spin as if its video had been watched
    const std::string trail = ResU::GetLoadAssetPath<Template>(SpinAlert::kTrailPath);
    for (const bool closeInFlight : {false, true}) {
        const Ref<SpinAlert> window = Open();
        window->OnClickSpin();
        driver.Wait(11);
        ASSERT_TRUE(window->getRewardBtn->node->ActiveInHierarchy());
        window->OnGetRewardBtnClick();
        driver.Wait(0.3f);
        ASSERT_TRUE(ResU::IsCached(trail)) << "the trail flies";
        if (closeInFlight) UIMgr::Instance()->CloseAlert(window);
        driver.Wait(closeInFlight ? 6 : 9); // the flight, two seconds of fading, then five before a release
        EXPECT_FALSE(ResU::IsCached(trail)) << (closeInFlight ? "closed in flight" : "after the flight");
        if (!closeInFlight) {
            window->OnCloseBtn();
            driver.WaitForWindowToClose("SpinAlert", 2);
        }
    }
}

// A new period that the wheel's refresh begins is saved in that frame: a kill then, or a grant of the same frame, finds
// the disk holding what the player sees (the lamps out, the period noted as begun), and so does the count of openings.
TEST_F(SpinWindow, APeriodBegunAndAnOpeningAreSavedInTheFrameThatMakesThem) {
    SpinData spent = PlayerData::GetSpinData();
    spent.lastDayRefreshTime = TimeU::Now() - 9 * TimeU::kMsPerHour;
    spent.todayAdSpinCount = SpinConfig::SPIN_AD_PALY_COUNT;
    spent.SaveData();
    PlayerData::RefreshSpinData();
    EXPECT_EQ(PlayerData::GetSpinData().todayAdSpinCount, 0);
    EXPECT_EQ(Json::Write(Saved()), Json::Write(PlayerData::GetSpinData()));
    EXPECT_TRUE(Saved().periodsBegun.IsPaid(TimeU::Now()));
    const int openings = Saved().todayOpenSpinCount;
    Open();
    EXPECT_EQ(Saved().todayOpenSpinCount, openings + 1);
    EXPECT_EQ(Json::Write(Saved()), Json::Write(PlayerData::GetSpinData()));
}
