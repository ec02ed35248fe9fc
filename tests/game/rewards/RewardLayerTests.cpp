/*
 * Drives the windows that present won rewards, mostly as a player would: a test shows a layer,
 * lets it play, taps it and then checks the callback count, the closed window and the mask. Card
 * packs take a detour, since the layer hands them to OpenCardPackAlert and calls back after that
 * window is done. Tests of texts and positions call the layers' static helpers without a stage.
 * The last suites repeat the layout checks over several screen sizes, with and without the banner.
 */
#include "engine/assets/Assets.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Template.h"
#include "game/ads/ADMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/RewardCollectU.h"
#include "game/rewards/layers/FlyHeadBorderRewardAlert.h"
#include "game/rewards/layers/FlyOneRewardAlert.h"
#include "game/rewards/layers/FlyRewardActivity.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/layers/FlyRewardGiftBox.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/rewards/layers/ShowHeadBorderAlert.h"
#include "game/rewards/layers/ShowRewardAndDisappear.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

// Gives its tests a new driver with the stage already open. Tests that need the home screen use
// plain TEST and their own driver instead.
class RewardLayers : public testing::Test {
protected:
    void SetUp() override { driver.OpenStage(); }

    // Window is named by the caller and Show is deduced from the lambda, which receives the new
    // window and fills it. The opening animation is set to 0 so that the waits in the tests
    // measure the layer itself. Returns once a window of that class is up.
    template <class Window, class Show>
    void Open(Show show) {
        UIMgr::Instance()->ShowAlert<Window>(Window::kKey, Unowned(show), {.openAnimation = 0});
        driver.WaitForWindow(Window::StaticClass().Name());
    }

    // Taps the pack window through until it has closed.
    void OpenThePacks() {
        driver.WaitForWindow("OpenCardPackAlert");
        // The number of rounds is bounded, so a pack window that refuses to close fails the check
        // below instead of hanging the run. The button is looked up before the tap because it may
        // be gone while the window still stands.
        for (int i = 0; i < 30 && driver.Window("OpenCardPackAlert"); ++i) {
            if (driver.Find("OpenCardPackAlert/_bgBtn")) driver.Tap("OpenCardPackAlert/_bgBtn");
            driver.Wait(1);
        }
        EXPECT_FALSE(driver.Window("OpenCardPackAlert"));
    }

    // Whether a black mask still stands over the screen.
    static bool Masked() {
        // The mask node may be missing or may exist but be inactive; both count as no mask.
        const Ref<Node> mask = UIMgr::Instance()->PeekCurrentBlackBg();
        return mask && mask->ActiveInHierarchy();
    }

    Driver driver;
    // Static, so that callbacks without captures can count in it and none of them holds a pointer
    // to the fixture.
    static inline int ended = 0;
};

}

// A reward layer that hands its card packs to the pack window leaves its mask to that window, which lifts it: no
// mask is left over the screen once the packs are open and the rest has flown.
TEST_F(RewardLayers, AnEventLayerThatOpensACardPackLeavesNoMaskBehind) {
    Open<FlyRewardActivity>([](Ref<FlyRewardActivity> window) {
        window->ShowRewardLayer({ItemId::Item_CardPack2, 1}, "", "", Unowned([] { ++ended; }));
    });
    driver.Wait(1.5f);
    driver.Tap("getRewardBtn");
    OpenThePacks();
    EXPECT_FALSE(Masked()) << "FlyRewardActivity";
}

// A pack shown with no count still opens once, and the whole set then flies; no mask is left over home.
TEST(RewardLayersAtHome, ShownCardPacksOpenOnceEachOfTheirCountAndAtLeastOnce) {
    Driver driver;
    driver.LaunchToHome(40);
    // The first set holds a pack with count 0 beside coins, the second three packs and nothing
    // else. The counter is declared inside the loop, so the rounds are counted apart.
    for (const char* set : {"62_0|2_50", "62_3"}) {
        int ended = 0;
        UIMgr::Instance()->ShowAlert<ShowRewardAndDisappear>(
            ShowRewardAndDisappear::kKey, Unowned([set, &ended](Ref<ShowRewardAndDisappear> window) {
                window->ShowRewardLayer(RewardConfigSet::ParseStr(set), SingleRewardType::HelpRewards, "", "",
                                        Unowned([&ended] { ++ended; }));
            }));
        const auto layer = driver.WaitForWindow("ShowRewardAndDisappear").As<ShowRewardAndDisappear>();
        driver.Wait(1.5f);
        std::vector<Ref<SingleReward>> cells;
        for (const Ref<SingleReward>& cell : layer->node->GetComponentsInChildren<SingleReward>())
            cells.push_back(cell);
        // The character at index 3 is the pack's count: '3' in 62_3 asks for three packs, '0' in
        // 62_0 still for one. The cells are gathered before the tap, while the layer still shows
        // them.
        EXPECT_EQ(ShowRewardAndDisappear::PacksToOpen(cells).size(), set[3] == '3' ? 3u : 1u) << set;
        driver.Tap("ShowRewardAndDisappear/getRewardBtn");
        driver.WaitForWindow("OpenCardPackAlert");
        for (int i = 0; i < 40 && driver.Window("OpenCardPackAlert"); ++i) {
            if (driver.Find("OpenCardPackAlert/_bgBtn")) driver.Tap("OpenCardPackAlert/_bgBtn");
            driver.Wait(1);
        }
        // Waits for the first callback and then one second more, so that a second callback would
        // be seen by the exact check that follows.
        driver.WaitUntil("the set to fly", [&] { return ended > 0; }, 10);
        driver.Wait(1);
        EXPECT_EQ(ended, 1) << set;
        // The same test as Masked, written out because this suite does not use the fixture. It
        // runs inside the loop, so a mask left by the first set is not blamed on the second.
        const Ref<Node> mask = UIMgr::Instance()->PeekCurrentBlackBg();
        EXPECT_FALSE(mask && mask->ActiveInHierarchy()) << set;
    }
}

// The collect events' layer hands its packs to the pack window, which lifts the mask it leaves.
TEST(RewardLayersAtHome, ACollectLayerThatOpensCardPacksLeavesNoMaskOverHome) {
    Driver driver;
    driver.LaunchToHome(40);
    int ended = 0;
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey, Unowned([&ended](Ref<FlyRewardCollectActivity> window) {
            // Coins go along with the pack, so the layer has a reward of its own to fly besides
            // what the pack window takes over.
            window->ShowRewardLayer(RewardConfigSet::ParseStr("2_100|62_1"), ActivityType::CollectPlane, true,
                                    Unowned([&ended] { ++ended; }), false);
        }));
    driver.WaitForWindow("FlyRewardCollectActivity");
    driver.Wait(2);
    driver.Tap("FlyRewardCollectActivity/getRewardBtn");
    driver.WaitForWindow("OpenCardPackAlert");
    for (int i = 0; i < 40 && driver.Window("OpenCardPackAlert"); ++i) {
        if (driver.Find("OpenCardPackAlert/_bgBtn")) driver.Tap("OpenCardPackAlert/_bgBtn");
        driver.Wait(1);
    }
    driver.WaitUntil("the set to fly", [&] { return ended > 0; }, 10);
    driver.Wait(1);
    EXPECT_EQ(ended, 1);
    const Ref<Node> mask = UIMgr::Instance()->PeekCurrentBlackBg();
    EXPECT_FALSE(mask && mask->ActiveInHierarchy());
}

// The sign-in's, the decoration's and the level cup's boxes arc over towards where they land, not above the apex.
TEST(RewardLayerTexts, AGiftBoxArcsTowardsItsLandingHeight) {
    // The flight ends 220 above the landing point passed in, at 150 + 220 = 370. The path is
    // sampled at 101 points from 0 to 1, and its peak must stay under 500, less than 130 above
    // that end.
    const Vec3 start{0, -700, 0}, land{0, 150, 0};
    for (const char* kind : {"DailySignBox", "HelpRewardsBox", "LevelCup"}) {
        float highest = start.y;
        for (int i = 0; i <= 100; ++i)
            highest = std::max(highest, FlyRewardGiftBox::FlightPoint(kind, start, land, float(i) / 100).y);
        EXPECT_LT(highest, 500) << kind << " climbs to " << highest;
        EXPECT_EQ(FlyRewardGiftBox::FlightPoint(kind, start, land, 1), Vec3(0, 370, 0)) << kind;
    }
}

TEST(RewardLayerTexts, AnUnlockedBoosterIsDescribedByItsKind) {
    EXPECT_EQ(FlyRewardActivity::DescriptionId(ItemId::Item_Hammer), "1002006");
    EXPECT_EQ(FlyRewardActivity::DescriptionId(ItemId::Item_Col), "1002008");
    EXPECT_EQ(FlyRewardActivity::DescriptionId(ItemId::Item_Exchange), "1002009");
    // From 1700 to 1919 the values follow 1286 minus the height: 1286 - 1700 = -414 and 1286 -
    // 1919 = -633. At 1600 the text lies 20 lower than that rule gives, and at 1920 there is no
    // value at all, so a caller has to handle the empty case.
    EXPECT_EQ(FlyRewardActivity::TapTextY(1700), -414);
    EXPECT_EQ(FlyRewardActivity::TapTextY(1600), -334);
    EXPECT_EQ(FlyRewardActivity::TapTextY(1919), -633);
    EXPECT_EQ(FlyRewardActivity::TapTextY(1920), std::nullopt);
}

TEST_F(RewardLayers, AnUnlockedBoosterFliesItsUnitsAndThenTheQueueGoesOn) {
    Open<FlyRewardActivity>([](Ref<FlyRewardActivity> window) {
        window->ShowRewardLayer({ItemId::Item_Row, 3}, "", "", Unowned([] { ++ended; }));
    });
    driver.Wait(1.5f);
    driver.Tap("getRewardBtn");
    // The second tap lands while the first is still being handled; it must neither fly the units
    // again nor call back twice, which the exact count of 1 checks.
    driver.Tap("getRewardBtn");
    driver.WaitUntil("the units to fly", [] { return ended > 0; }, 8);
    driver.Wait(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(UIMgr::Instance()->IsAlertShowing(FlyRewardActivity::kKey));
}

TEST_F(RewardLayers, OneRewardClosesOnceAboutThreeSecondsAfterTheTap) {
    Open<FlyOneRewardAlert>([](Ref<FlyOneRewardAlert> window) {
        window->ShowRewardLayer({ItemId::Item_SuperColor, 1}, Vec3(0), 0.6f, "1801101", "", "",
                                Unowned([] { ++ended; }));
    });
    driver.Wait(1.5f);
    driver.Tap("getRewardBtn");
    driver.Tap("getRewardBtn");
    // Brackets the closing time: nothing after 2.6 seconds of waiting, done after 2.9. A change to
    // the layer's timings that moves the end outside this gap fails here, as does a second tap
    // that calls back again.
    driver.Wait(2.6f);
    EXPECT_EQ(ended, 0);
    driver.Wait(0.3f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(UIMgr::Instance()->IsAlertShowing(FlyOneRewardAlert::kKey));
}

TEST(RewardLayerTexts, TheCollectLayerTitlesEachEventAndMakesRoomForLongLists) {
    EXPECT_EQ(FlyRewardCollectActivity::TitleOf(ActivityType::CollectRed), "2005008");
    EXPECT_EQ(FlyRewardCollectActivity::TitleOf(ActivityType::TeamBattle), "2005112");
    EXPECT_EQ(FlyRewardCollectActivity::TitleOf(ActivityType::SuperColor), "1002027");
    EXPECT_EQ(FlyRewardCollectActivity::CellTypeOf(ActivityType::Merge4), SingleRewardType::Merge4);
    EXPECT_EQ(FlyRewardCollectActivity::CellTypeOf(ActivityType::LevelCup), SingleRewardType::CollectActivityReward);

    // LayoutFor gives an optional, and the dereferences here rely on lists this long having a
    // layout of their own.
    const auto tall = *FlyRewardCollectActivity::LayoutFor(12, 2160, 0);
    EXPECT_FLOAT_EQ(tall.layerRaise, 50);
    EXPECT_FLOAT_EQ(tall.titleY, -246);
    EXPECT_FLOAT_EQ(tall.tapY, 141.5f);
    const auto crowded = *FlyRewardCollectActivity::LayoutFor(15, 1920, 130);
    EXPECT_FLOAT_EQ(crowded.layerScale, 0.86f);
    EXPECT_FLOAT_EQ(crowded.descY, -310);
    EXPECT_FLOAT_EQ(crowded.tapY, 230);
    // The scale stops at 0.86: twenty rewards on a taller screen shrink no further than the
    // fifteen above.
    EXPECT_FLOAT_EQ(FlyRewardCollectActivity::LayoutFor(20, 2400, 0)->layerScale, 0.86f);
}

TEST_F(RewardLayers, ACollectEventsRewardsAreCollectedBeforeTheLayerCloses) {
    // Static because the observer is not removed in this test, so the counter it touches has to
    // outlive the test body. It also lets the observer do without a capture.
    static int finished = 0;
    ObserverMgr::addObserver("MainSceneUI_CollectActivityRewardsFinished", [] { ++finished; });
    Open<FlyRewardCollectActivity>([](Ref<FlyRewardCollectActivity> window) {
        window->ShowRewardLayer(RewardConfigSet::ParseStr("2_100|3_1"), ActivityType::CollectPlane, true,
                                Unowned([] { ++ended; }), false);
    });
    driver.Wait(1.5f);
    driver.Tap("getRewardBtn");
    // The two events come in a fixed order: by 1.8 seconds after the tap the rewards have been
    // reported as collected but the layer has not called back, and by 3.4 seconds it has.
    driver.Wait(1.8f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ended, 0);
    driver.Wait(1.6f);
    EXPECT_EQ(ended, 1);
}

TEST_F(RewardLayers, AGiftWindowsRewardsVanishOrJustClose) {
    for (const bool disappear : {true, false}) {
        // Both rounds count in the fixture's shared counter, so it starts again from 0 for each.
        ended = 0;
        Open<FlyRewardCollectActivity>([disappear](Ref<FlyRewardCollectActivity> window) {
            window->ShowRewardLayer(RewardConfigSet::ParseStr("2_100|22_1"), ActivityType::Merge2, false,
                                    Unowned([] { ++ended; }), disappear);
        });
        driver.Wait(1.5f);
        driver.Tap("getRewardBtn");
        // With disappear the rewards need time to vanish, so the callback falls between 0.9 and
        // 1.2 seconds. Without it the layer just closes and has called back within 0.1; the
        // further 0.3 then shows that no second call follows.
        driver.Wait(disappear ? 0.9f : 0.1f);
        EXPECT_EQ(ended, disappear ? 0 : 1) << disappear;
        driver.Wait(0.3f);
        EXPECT_EQ(ended, 1) << disappear;
        // The next round opens a window of the same class, so this one has to be gone first;
        // otherwise the wait in Open could find the old one.
        driver.WaitForWindowToClose("FlyRewardCollectActivity", 1);
    }
}

TEST(RewardLayerTexts, TheVanishingGridLiftsItsTopToTheLayersTop) {
    std::vector<Vec2> starts, ends;
    // The same two vectors go through all three calls, so GetRewardsPos has to replace what they
    // hold rather than append to it.
    ShowRewardAndDisappear::GetRewardsPos(1, 1100, starts, ends);
    EXPECT_EQ(ends, std::vector<Vec2>{Vec2(0, 270)});
    ShowRewardAndDisappear::GetRewardsPos(4, 1100, starts, ends);
    // Cells stand 300 apart, three to a row, with a short last row centred. Two rows lie at 150
    // and -150 before the lift, which is 250 here, so the first cell ends at 400 and the fourth,
    // alone in its row, at 100.
    EXPECT_EQ(ends[0], Vec2(-300, 150 + 250));
    EXPECT_EQ(ends[3], Vec2(0, -150 + 250));
    // With 600 the two rows keep their plain heights. Five cells leave two in the last row,
    // centred at -150 and 150.
    ShowRewardAndDisappear::GetRewardsPos(5, 600, starts, ends);
    EXPECT_EQ(ends[3], Vec2(-150, -150)) << "without room the grid is not lifted";
    EXPECT_EQ(ends[4], Vec2(150, -150));
}

TEST_F(RewardLayers, RewardsThatVanishAndABorderShowcaseEachEndOnce) {
    Open<ShowRewardAndDisappear>([](Ref<ShowRewardAndDisappear> window) {
        window->ShowRewardLayer(RewardConfigSet::ParseStr("2_250|1_1"), SingleRewardType::HelpRewards, "", "",
                                Unowned([] { ++ended; }));
    });
    driver.Wait(1);
    driver.Tap("getRewardBtn");
    driver.Tap("getRewardBtn");
    driver.WaitForWindowToClose("ShowRewardAndDisappear", 2);
    EXPECT_EQ(ended, 1);

    Open<ShowHeadBorderAlert>([](Ref<ShowHeadBorderAlert> window) {
        // There is no border to show here. The counter carries on from the 1 above, so the
        // expected 2 means exactly one more callback in spite of the two taps.
        window->ShowBorder(std::nullopt, {}, 0.5f, "", "", Unowned([] { ++ended; }));
    });
    driver.Tap("_getRewardBtn");
    driver.Tap("_getRewardBtn");
    driver.WaitForWindowToClose("ShowHeadBorderAlert", 1);
    EXPECT_EQ(ended, 2) << "without a border the showcase still ends on a tap, once";
}

TEST_F(RewardLayers, ACardPackHandsTheQueueOnWhenThePackWindowIsDone) {
    Open<FlyRewardActivity>([](Ref<FlyRewardActivity> window) {
        window->ShowRewardLayer({ItemId::Item_CardPack2, 1}, "", "", Unowned([] { ++ended; }));
    });
    driver.Wait(1.5f);
    driver.Tap("getRewardBtn");
    driver.WaitForWindow("OpenCardPackAlert");
    EXPECT_EQ(ended, 0) << "not before the pack window is done";
    // Ends as soon as the button is gone, which can be before the pack window has finished
    // closing; the half second after the loop leaves room for the callback.
    for (int i = 0; i < 20 && driver.Find("OpenCardPackAlert/_bgBtn"); ++i) {
        driver.Tap("OpenCardPackAlert/_bgBtn");
        driver.Wait(1);
    }
    driver.Wait(0.5f);
    EXPECT_EQ(ended, 1);
}

TEST_F(RewardLayers, AShownItemWithoutAFlightStillLetsItsWindowGoOn) {
    const Ref<Node> coin = Node::Create("Coin");
    // No driver step runs between this call and the checks, so both the callback and the hiding of
    // the node must happen before Collect returns. A window waiting on the callback would
    // otherwise stay open.
    RewardCollectU::Collect(coin, ItemId::GoldCoin, 300, Unowned([] { ++ended; }));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(coin->ActiveSelf());
    Faults::Take();
}

TEST_F(RewardLayers, AOneRewardLayerWhoseCellNeverComesClosesAndCallsBack) {
    // Puts an empty blob at the cell's template path, so that a cell cannot be built from it. This
    // has to happen before the windows ask for their cells.
    Assets::Provide(std::string(RewardU::kSingleRewardPath), std::make_shared<Blob>());
    // Shown directly rather than through Open, which waits for the window to stand: these two are
    // expected to close by themselves. Nothing is tapped, so both callbacks must come from the
    // layers' own handling of the missing cell, and the 2 below is one from each.
    UIMgr::Instance()->ShowAlert<FlyOneRewardAlert>(FlyOneRewardAlert::kKey, Unowned([](Ref<FlyOneRewardAlert> window) {
                                                        window->ShowRewardLayer({ItemId::Item_SuperColor, 1}, Vec3(0),
                                                                                0.6f, "1801101", "", "",
                                                                                Unowned([] { ++ended; }));
                                                    }),
                                                    {.openAnimation = 0});
    UIMgr::Instance()->ShowAlert<FlyHeadBorderRewardAlert>(
        FlyHeadBorderRewardAlert::kKey, Unowned([](Ref<FlyHeadBorderRewardAlert> window) {
            window->ShowRewardLayer({ItemId::Item_ProfileItem, 1002}, Unowned([] { ++ended; }));
        }),
        {.openAnimation = 0});
    driver.Wait(1);
    Faults::Take();
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(UIMgr::Instance()->IsAlertShowing(FlyOneRewardAlert::kKey));
    EXPECT_FALSE(UIMgr::Instance()->IsAlertShowing(FlyHeadBorderRewardAlert::kKey));
}

// The border window's title heads the window; its first line names what was won, which on the gift boxes' path is
// "New avatar frame!" itself: the two never say the same.
TEST_F(RewardLayers, TheBorderWindowsTitleIsNotItsFirstLine) {
    Open<FlyHeadBorderRewardAlert>([](Ref<FlyHeadBorderRewardAlert> window) {
        // The text id passed here fills infoTxt1, while the title keeps words of its own; the two
        // checks below would catch a mix-up between them.
        window->ShowRewardLayer({ItemId::Item_ProfileItem, 1002}, "2002055", Unowned([] { ++ended; }));
    });
    driver.Wait(1.5f);
    EXPECT_EQ(driver.TextOf("FlyHeadBorderRewardAlert/infoTxt1"), "New avatar frame!");
    EXPECT_EQ(driver.TextOf("FlyHeadBorderRewardAlert/title"), "Your Rewards");
}

// Once the border has shown itself, the window says how to go on, below its two lines on every shape of screen, with
// the banner's room kept or not, and a tap there closes it and hands on.
struct BorderScreen {
    Vec2Int size;
    // BorderWindow starts the ads itself when this is set, while RewardLayerOnAShape hands the
    // flag to its driver.
    bool banner;
};

class BorderWindow : public testing::TestWithParam<BorderScreen> {
protected:
    // Reading the parameter in a member initializer works because GoogleTest sets it before it
    // constructs the fixture.
    Driver driver{{.size = GetParam().size}};
    // Unlike the counter in RewardLayers this one belongs to the object, so each shape starts from
    // 0, and the callback reaches it through this.
    int ended = 0;
};

TEST_P(BorderWindow, SaysHowToGoOnBelowItsLinesAndATapClosesIt) {
    driver.OpenStage();
    if (GetParam().banner) {
        // The banner has to be ready before the window opens, since the window lays itself out
        // around the banner's room. The unlocked level is therefore raised first, then the ads are
        // started, and the wait ends when a banner can be shown.
        PlayerData::SetMaxUnlockLevelId(100);
        ADMgr::Instance()->PreInit();
        ADMgr::Instance()->InitAd(false);
        driver.WaitUntil("the banner", [] { return ADMgr::Instance()->isCanShowBanner(); }, 30);
    }
    UIMgr::Instance()->ShowAlert<FlyHeadBorderRewardAlert>(
        FlyHeadBorderRewardAlert::kKey, Unowned([this](Ref<FlyHeadBorderRewardAlert> window) {
            window->ShowRewardLayer({ItemId::Item_ProfileItem, 1002}, "2002055", Unowned([this] { ++ended; }), true);
        }),
        {.openAnimation = 0});
    driver.Wait(3);
    // An ASSERT, because the lines below look up the prompt's node and could not go on without it.
    ASSERT_TRUE(driver.Shows("Tap to continue")) << driver.Describe();
    const Rect tap = driver.ScreenRectOf(driver.Find("FlyHeadBorderRewardAlert/tapToContinueTxt/Text"));
    const Rect line = driver.ScreenRectOf(driver.Find("FlyHeadBorderRewardAlert/infoTxt2"));
    // Heights grow upwards, so the prompt is clear when its top edge lies under the bottom edge of
    // the second line.
    EXPECT_LT(tap.Max().y, line.Min().y) << "the prompt overlaps the window's second line";
    driver.Tap("FlyHeadBorderRewardAlert/getRewardBtn");
    driver.Wait(2);
    EXPECT_EQ(ended, 1);
}

namespace {

// The phone, the tall phone and the tablet, with and without the banner.
const auto kBorderScreens = testing::Values(BorderScreen{{1080, 1920}, false}, BorderScreen{{1080, 1920}, true},
                                            BorderScreen{{1080, 2400}, true}, BorderScreen{{1536, 2048}, false},
                                            BorderScreen{{1536, 2048}, true});

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, so the size is joined with an x, as in 1080x1920WithBanner.
std::string BorderScreenName(const testing::TestParamInfo<BorderScreen>& info) {
    return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y) +
           (info.param.banner ? "WithBanner" : "");
}

}

INSTANTIATE_TEST_SUITE_P(Shapes, BorderWindow, kBorderScreens, BorderScreenName);

// A new player's task leaves "x1" off a single booster, as every plain cell does, and names it there instead, so that
// the reward still says what it is; a count, a time, coins or a chest's own name tile keep their look.
TEST(RewardCellWords, ASingleBoosterOfATaskIsNamedWhereItsCountIsLeftOff) {
    Driver driver;
    driver.OpenStage();
    struct Case {
        RewardConfig reward;
        SingleRewardType type;
        const char* name;  // shown under the item, or empty
        const char* count; // shown at its corner, or empty
    };
    // The first two pairs of rows differ by one property each: raising the count to 3 swaps the
    // name for x3, and adding a time of 3600 removes the name without putting a count in its
    // place. The last row is the first one with another cell type, which shows that the name
    // belongs to the task.
    const Case cases[] = {
        {{ItemId::Item_Hammer, 1}, SingleRewardType::NewFriendTask, "Hammer", ""},
        {{ItemId::Item_Hammer, 3}, SingleRewardType::NewFriendTask, "", "x3"},
        {{ItemId::Item_StartBomb, 1}, SingleRewardType::NewFriendTask, "Bomb", ""},
        {{ItemId::Item_StartBomb, 1, 3600}, SingleRewardType::NewFriendTask, "", ""},
        {{ItemId::GoldCoin, 50}, SingleRewardType::NewFriendTask, "", ""},
        {{ItemId::Item_Hammer, 1}, SingleRewardType::Box, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("item {0} x{1} type {2}", c.reward.itemId, c.reward.rewardCount, int(c.type)));
        // The cell is made straight from its template under an alert canvas, so no reward window
        // can influence its labels.
        const Ref<SingleReward> cell =
            Instantiate(Template::Load(std::string(RewardU::kSingleRewardPath)), UIMgr::Instance()->canvas_Alert1->node)
                ->GetComponent<SingleReward>();
        cell->SetData(c.reward, c.type, {}, 0, false);
        driver.Step(2);
        // A label may still hold text while its node is hidden, so a hidden one is compared as
        // empty: the test is about what the player sees.
        const bool named = cell->itemNameText->node->ActiveInHierarchy();
        EXPECT_EQ(named ? cell->itemNameText->TextStr() : std::string(), c.name);
        EXPECT_EQ(cell->itemNumText->node->ActiveInHierarchy() ? cell->itemNumText->TextStr() : std::string(), c.count);
    }
}

// However many rewards a season leaves, on every shape the title stands clear of the grid under it, and so does "Tap
// to continue", which the banner lifts: a tablet's screen is shorter than the long lists' layout was drawn for.
struct GridScreen {
    Vec2Int size;
    // Points at a string literal, which lives as long as the program; the parameters outlive the
    // function that builds them.
    const char* rewards;
    bool banner;
};

// A reward layer on a shape of screen, with the banner up where the shape asks for it.
template <class Screen>
class RewardLayerOnAShape : public testing::TestWithParam<Screen> {
protected:
    // The banner must be up before a test opens its layer. The base class depends on the template
    // parameter, so its members are reached through this.
    void SetUp() override {
        driver.OpenStage();
        if (this->GetParam().banner)
            driver.WaitUntil("the banner", [] { return ADMgr::Instance()->isCanShowBanner(); }, 30);
    }
    // Once its cells have come, the layer `layer` has no texts that meet its cells or each other, and none under the
    // banner.
    void ExpectTextsClear(std::string_view layer) {
        driver.Wait(2.5f);
        // A failed ASSERT leaves just this helper, not the test that called it, so callers make it
        // their last step.
        ASSERT_TRUE(driver.Shows("Tap to continue")) << driver.Describe();
        // Problems are matched by the layer's name and a slash, so those of other windows, or of a
        // layer whose name merely starts the same, do not fail the test.
        for (const std::string& problem : driver.LayoutProblems())
            EXPECT_FALSE(problem.starts_with(Format("{0}/", layer))) << problem;
        for (const std::string& covered : driver.UnderTheBanner())
            EXPECT_FALSE(covered.starts_with(Format("{0}/", layer))) << covered;
    }

    // The banner is asked for when the driver is built, and at any level, so these tests need no
    // unlocked level as BorderWindow does.
    Driver driver{{.size = this->GetParam().size,
                   .banner = this->GetParam().banner,
                   .bannerAtAnyLevel = this->GetParam().banner}};
};

// Fixes the template's parameter type and gives TEST_P a plain class name, which also names the
// suite.
class RewardGridOnAShape : public RewardLayerOnAShape<GridScreen> {};

TEST_P(RewardGridOnAShape, KeepsTheTitleClearOfItsCells) {
    const std::string rewards = GetParam().rewards;
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey, Unowned([&](Ref<FlyRewardCollectActivity> window) {
            // No callback is passed, since the test looks at the layout and leaves the layer open.
            // The lambda holds the local text by reference, which is fine as long as it runs
            // before the test body ends.
            window->ShowRewardLayer(RewardConfigSet::ParseStr(rewards), ActivityType::BattlePass, true, {}, false);
        }),
        {.openAnimation = 0});
    ExpectTextsClear("FlyRewardCollectActivity");
}

// The merge events' layer lays a long list out by the same rule, under its title and its line.
class MergeRewardGridOnAShape : public RewardLayerOnAShape<BorderScreen> {};

TEST_P(MergeRewardGridOnAShape, KeepsItsTextsClearOfItsCells) {
    UIMgr::Instance()->ShowAlert<FlyRewardMergeActivity>(
        FlyRewardMergeActivity::kKey, Unowned([](Ref<FlyRewardMergeActivity> window) {
            // Eleven rewards with both a title and a line above them, so the grid has less height
            // to share than in a layer with a title alone.
            window->ShowRewardLayer(
                RewardConfigSet::ParseStr("2_800|1_0_3600|22_2|12_1|13_1|3_5|24_1|14_1|11_1|33_1|21_1"), "",
                "The garden's last harvest", true);
        }),
        {.openAnimation = 0});
    ExpectTextsClear("FlyRewardMergeActivity");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MergeRewardGridOnAShape, kBorderScreens, BorderScreenName);

// Builds the full cross of three sizes, four lists and the banner off or on, 24 cases. The lists
// hold 3, 11, 14 and 16 entries, from a short one up to the longest layout.
std::vector<GridScreen> GridScreens() {
    std::vector<GridScreen> screens;
    for (const Vec2Int size : {Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}})
        for (const char* rewards :
             {"2_800|22_2|12_1", "2_800|1_0_3600|22_2|12_1|13_1|3_5|24_1|14_1|11_1|33_1|21_1",
              "2_800|1_0_3600|22_2|12_1|13_1|3_5|24_1|14_1|11_1|33_1|21_1|23_1|25_1|31_1",
              "2_800|1_0_3600|22_2|12_1|13_1|3_5|24_1|14_1|11_1|33_1|21_1|23_1|25_1|31_1|61_1|62_1"})
            for (const bool banner : {false, true}) screens.push_back({size, rewards, banner});
    return screens;
}

INSTANTIATE_TEST_SUITE_P(Shapes, RewardGridOnAShape, testing::ValuesIn(GridScreens()),
                         [](const testing::TestParamInfo<GridScreen>& info) {
                             // The number of rewards is the count of bars plus one:
                             // 2_800|22_2|12_1 has two bars and gives 1080x1920Of3. The list
                             // itself is not in the name, so a new list needs a length of its own,
                             // or two cases would share a name and GoogleTest would reject them.
                             return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y) + "Of" +
                                    std::to_string(std::ranges::count(std::string_view(info.param.rewards), '|') + 1) +
                                    (info.param.banner ? "WithBanner" : "");
                         });
