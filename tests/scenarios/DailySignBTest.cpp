// The sign-in's second layout, opened from the console: it signs a new day as it opens and waits for the player's tap;
// a day missed starts the week again; reopened on a signed day it neither signs nor lets its cells or the back key
// close it; a box's preview closes at a second tap and moves to another box a moment after a tap there; the day's tap
// stamps it and the window closes and lets the pop-up queue go on.
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "game/core/ObserverMgr.h"
#include "game/debug/DebugInterface.h"
#include "game/events/daily_sign/DailySignBAlert.h"
#include "game/events/daily_sign/DailySignBCells.h"
#include "game/events/daily_sign/DailySignCells.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/tips/PopRewards.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kLayoutBWindow = "DailySignBAlert";
constexpr int64_t kLayoutBDay = 24 * 3600000;
const int64_t kLayoutBMorning = DateTime(2027, 3, 10, 9, 0).Stamp();

DailySignData& SignRecordB() { return PlayerData::GetDailySignData(); }

Ref<DailySignBAlert> OpenLayoutB(Driver& driver) {
    DebugInterface::Instance().DailySign_OpenLayoutB();
    const Ref<BaseAlert> window = driver.WaitForWindow(kLayoutBWindow, 10);
    driver.Wait(0.5f);
    return window.As<DailySignBAlert>();
}

// Which cells can be collected and which are stamped, day 1 first.
std::string CellsOf(const Ref<DailySignBAlert>& window) {
    std::string seen;
    for (const Ref<DailySignBItem>& cell : window->_dailyItemArr)
        seen += cell->_select->ActiveSelf() ? 'G' : cell->_geted->ActiveSelf() ? 'x' : '.';
    return seen;
}

}

TEST(DailySignB, AMissedDayStartsTheWeekAgainAndTheDaysTapStampsItAndClosesTheWindow) {
    Driver driver({.now = kLayoutBMorning});
    driver.LaunchToHome();
    driver.Wait(3);
    // Three days in a row up to yesterday, then a day missed.
    SignRecordB() = {.toatalSignCount = 3,
                     .weekSignCount = 3,
                     .monthSignCount = 3,
                     .lastSignTime = kLayoutBMorning - 2 * kLayoutBDay};
    const int coins = PlayerData::GoldCoin();
    const Ref<DailySignBAlert> window = OpenLayoutB(driver);
    EXPECT_EQ(SignRecordB().weekSignCount, 1) << "the week starts again";
    EXPECT_EQ(SignRecordB().monthSignCount, 4) << "the month does not";
    EXPECT_EQ(CellsOf(window), "G......") << "day one can be collected and the old stamps are gone";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100) << "granted as it opened";

    const Ref<Node> listener = Node::Create("Listener");
    auto queueAsked = std::make_shared<int>(0);
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", {listener, [queueAsked] { ++*queueAsked; }});
    driver.Tap(window->_dailyItemArr.at(1)->_btn->node);
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.Window(kLayoutBWindow)) << "another day's cell does nothing";
    driver.Tap(window->_dailyItemArr.at(0)->_btn->node);
    driver.WaitForWindowToClose(kLayoutBWindow);
    EXPECT_GT(*queueAsked, 0);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 100) << "the tap only shows what was granted";
}

TEST(DailySignB, ReopenedOnASignedDayItNeitherSignsNorClosesAtTheBackKey) {
    Driver driver({.now = kLayoutBMorning});
    driver.LaunchToHome();
    driver.Wait(3);
    SignRecordB() = {
        .toatalSignCount = 2, .weekSignCount = 2, .monthSignCount = 2, .lastSignTime = kLayoutBMorning - 60000};
    const DailySignData before = SignRecordB();
    const Ref<DailySignBAlert> window = OpenLayoutB(driver);
    EXPECT_EQ(SignRecordB().toatalSignCount, before.toatalSignCount);
    EXPECT_EQ(CellsOf(window), "xxG....") << "the next day shows, not yet to collect";
    driver.Tap(window->_dailyItemArr.at(2)->_btn->node);
    driver.PressBack();
    driver.Wait(1);
    EXPECT_TRUE(driver.Window(kLayoutBWindow)) << "neither the cell nor the back key closes it";

    // A box's preview: a second tap closes it, a tap on another box opens that one a moment later.
    const Ref<TipsRewardsPage> tips = window->_tipsPage;
    driver.Tap(window->_dailyBoxArr.at(0)->Btn()->node);
    driver.Wait(0.3f);
    EXPECT_TRUE(tips->isOnShow());
    driver.Tap(window->_dailyBoxArr.at(0)->Btn()->node);
    driver.Wait(0.3f);
    EXPECT_FALSE(tips->isOnShow());
    driver.Tap(window->_dailyBoxArr.at(0)->Btn()->node);
    driver.Wait(0.3f);
    driver.Tap(window->_dailyBoxArr.at(1)->Btn()->node);
    EXPECT_FALSE(tips->isOnShow());
    driver.Wait(0.3f);
    EXPECT_TRUE(tips->isOnShow()) << "the other box's preview";
}

// The eighth day in a row reaches the first box: the day's tap opens it on the bar, the window goes keeping its
// background, the box flies home, and the flight's end lifts the background and lets the queue go on.
TEST(DailySignB, ABoxReachedOpensOnTheBarAndFliesHome) {
    Driver driver({.now = kLayoutBMorning});
    driver.LaunchToHome();
    driver.Wait(3);
    SignRecordB() = {.toatalSignCount = 7,
                     .weekSignCount = 7,
                     .monthSignCount = 7,
                     .lastSignTime = kLayoutBMorning - kLayoutBDay,
                     .firstSignWeekDEnd = true};
    const int coins = PlayerData::GoldCoin();
    const Ref<DailySignBAlert> window = OpenLayoutB(driver);
    ASSERT_TRUE(window->_needGetMonth);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50 + 200)
        << "the later week's first day and the first month's box, at once";
    const Ref<Node> listener = Node::Create("Listener");
    auto queueAsked = std::make_shared<int>(0);
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", {listener, [queueAsked] { ++*queueAsked; }});
    driver.Tap("_getBtn");
    driver.WaitForWindowToClose(kLayoutBWindow, 10);
    driver.WaitForWindow("FlyRewardGiftBoxAndOpen", 10);
    driver.WaitUntil("the box's rewards flown and the layer gone", [&] {
        if (!driver.Window("FlyRewardGiftBoxAndOpen")) return true;
        if (driver.ReachablePoint(driver.Find("getRewardBtn"))) driver.Tap("getRewardBtn", 1);
        driver.Wait(0.5f);
        return false;
    });
    driver.Wait(1);
    EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg()) << "no background is left over the home screen";
    EXPECT_GT(*queueAsked, 0);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 250) << "the flight pays nothing more";
}

// The last box stands near the screen's edge: at every screen shape its preview slides inside the screen, and its
// tail stays over the box.
class DailySignBShape : public testing::TestWithParam<Vec2Int> {};

TEST_P(DailySignBShape, TheLastBoxsPreviewStaysOnScreenWithItsTailOnTheBox) {
    const Vec2Int size = GetParam();
    Driver driver({.size = size, .now = kLayoutBMorning});
    driver.LaunchToHome();
    driver.Wait(3);
    const Ref<DailySignBAlert> window = OpenLayoutB(driver);
    const Ref<Node> box = window->_dailyBoxArr.back()->Btn()->node;
    driver.Tap(box);
    driver.Wait(0.5f);
    const Ref<TipsRewardsPage> tips = window->_tipsPage;
    ASSERT_TRUE(tips->isOnShow());
    const Rect bubble = driver.ScreenRectOf(tips->emptyBg);
    EXPECT_GE(bubble.x, 0.f);
    EXPECT_LE(bubble.Max().x, float(size.x)) << "the bubble leaves the screen";
    const Rect under = driver.ScreenRectOf(box);
    EXPECT_LT(bubble.Center().x, under.Center().x - 1) << "it slid inwards";
    const Rect tail = driver.ScreenRectOf(tips->point->FindDescendant("Tail"));
    EXPECT_NEAR(tail.Center().x, under.Center().x, 2.f);
    EXPECT_GT(tail.y, under.y) << "the tail stands over the box";
}

INSTANTIATE_TEST_SUITE_P(, DailySignBShape,
                         testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}),
                         [](const testing::TestParamInfo<Vec2Int>& shape) {
                             return Format("W{0}H{1}", shape.param.x, shape.param.y);
                         });

// The day's tap pops its rewards over the cell: at the icon's x (each of the seventh day's over its own slot) and the
// day's height.
class DailySignBPopUps : public testing::TestWithParam<int> {};

TEST_P(DailySignBPopUps, TheDaysRewardsPopOverItsCell) {
    const int day = GetParam();
    Driver driver({.now = kLayoutBMorning});
    driver.LaunchToHome();
    driver.Wait(3);
    SignRecordB() = {.toatalSignCount = day - 1,
                     .weekSignCount = day - 1,
                     .monthSignCount = day - 1,
                     .lastSignTime = kLayoutBMorning - kLayoutBDay};
    const Ref<DailySignBAlert> window = OpenLayoutB(driver);
    const Ref<DailySignBItem> cell = window->_dailyItemArr.at(size_t(day) - 1);
    driver.Tap(cell->_btn->node);
    std::vector<Ref<PopRewards>> popUps;
    driver.WaitUntil("the pop-ups", [&] {
        popUps = window->node->GetComponentsInChildren<PopRewards>();
        return !popUps.empty();
    });
    std::vector<float> columns{driver.ScreenPointOf(cell->_icon1->node).x};
    if (const Ref<DailySignBItem7> seventh = cell.As<DailySignBItem7>())
        for (const Ref<Node> slot : {seventh->_icon2->node, seventh->_itemBorder, seventh->_icon3->node})
            if (slot) columns.push_back(driver.ScreenPointOf(slot).x);
    const float dayY = driver.ScreenPointOf(cell->_dayTex->node).y;
    for (const Ref<PopRewards>& popUp : popUps) {
        const Vec2 at = driver.ScreenPointOf(popUp->node);
        EXPECT_NEAR(at.y, dayY, 2) << "popped at " << at.x << "," << at.y;
        EXPECT_TRUE(std::ranges::any_of(columns, [&](float x) { return std::abs(x - at.x) < 2; }))
            << "popped at " << at.x << "," << at.y << ", the icon at x " << columns.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Days, DailySignBPopUps, testing::Values(1, 7));
