/*
 * Tests the two windows that open a reward box, first their layout and sorting as plain functions,
 * then whole runs on a stage. In a run the window is shown through UIMgr, its callback gives it a
 * box and the rewards, and the driver waits and taps getRewardBtn until the window closes.
 * Counters raised by the callbacks and observers then show what was called and how often.
 */
#include "engine/render/Canvas.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "game/core/ObserverMgr.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/layers/FlyRewardGiftBox.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

// The sort works in place, so the set goes back to text to make its order comparable.
std::string Sorted(std::string_view rewards, void (*sort)(RewardConfigSet&)) {
    RewardConfigSet set = RewardConfigSet::ParseStr(rewards);
    sort(set);
    return set.ToStr();
}

class GiftBox : public testing::Test {
protected:
    void SetUp() override {
        driver.OpenStage();
        ObserverMgr::addObserver("Star_ShowChange", [] { ++refreshes; });
    }

    void Open(std::string_view rewards, bool disappear, bool withBox = true) {
        // The window may open after this function has returned. The callback copies `rewards` as a
        // view, not its characters, so callers must pass text that lives on, as the literals here
        // do.
        UIMgr::Instance()->ShowAlert<FlyRewardGiftBox>(
            FlyRewardGiftBox::kKey, Unowned([=, this](Ref<FlyRewardGiftBox> window) {
                const Ref<Node> box =
                    withBox ? Instantiate(Template::Load("Assets/Res/Prefabs/UI/MainScene/Reward/Box/GiftBox"),
                                          UIMgr::Instance()->canvas_Alert1->node)
                            : Ref<Node>();
                window->ShowRewardLayer(
                    box, RewardConfigSet::ParseStr(rewards), "", "", -1, true, disappear,
                    Unowned([this](const std::vector<Ref<SingleReward>>& cells) { vanished = int(cells.size()); }),
                    Unowned([this] { ++closed; }));
            }),
            {.openAnimation = 0});
    }

    Driver driver;
    int closed = 0;
    // Starts at -1 to tell a callback that never came from one that brought no cells.
    int vanished = -1;
    // Static because the observer's lambda captures nothing. Nothing here sets it back to 0, so
    // tests run in one process share the count.
    static inline int refreshes = 0;
};

}

TEST(GiftBoxLayout, TheGridIsThreeWideAroundTheLandingHeight) {
    std::vector<Vec2> starts, ends;
    // Four rewards make two rows 300 apart, centred on the height 80: 80 + 150 = 230 and 80 - 150
    // = -70. A last row of one sits at x 0, and a last row of two begins at -150. Starts lie a
    // single unit from the centre towards their end, as (0, 79) does for (0, -70). Each call
    // replaces what the vectors held.
    FlyRewardGiftBox::GetRewardsPos(4, 80, starts, ends);
    EXPECT_EQ(ends, (std::vector<Vec2>{{-300, 230}, {0, 230}, {300, 230}, {0, -70}}));
    EXPECT_EQ(starts[3], Vec2(0, 79));
    FlyRewardGiftBox::GetRewardsPos(5, 80, starts, ends);
    EXPECT_EQ(ends[3], Vec2(-150, -70));
    EXPECT_EQ(starts[4], Vec2(1, 79));
    FlyRewardGiftBox::GetRewardsPos(1, 80, starts, ends);
    EXPECT_EQ(ends, (std::vector<Vec2>{{0, 80}}));

    const FlyRewardGiftBox::Layout layout = FlyRewardGiftBox::LayoutFor(2160);
    EXPECT_FLOAT_EQ(layout.posY, 115);
    EXPECT_FLOAT_EQ(layout.titleY, -277);
    EXPECT_FLOAT_EQ(layout.tapY, 313);
}

TEST(GiftBoxLayout, EachLayerSortsByTheSamePriorities) {
    EXPECT_EQ(Sorted("3_5|2_10|1_1", FlyRewardAnimU::SortRewards), "1_1|2_10|3_5") << "the coins move to the middle";
    // With only two rewards there is no middle to move to, and the coins stay first.
    EXPECT_EQ(Sorted("2_10|1_1", FlyRewardAnimU::SortRewards), "2_10|1_1");
    EXPECT_EQ(Sorted("24_0_60|11_1|2_10|1_1|51_3", FlyRewardGiftBox::SortRewards), "11_1|24_0_60|1_1|2_10|51_3");
    // The same item ranks differently by what is given: 4 with a duration of 3600, 11 with a count
    // of 1.
    EXPECT_EQ(FlyRewardAnimU::GetRewardPriority({22, 0, 3600, 0}), 4);
    EXPECT_EQ(FlyRewardAnimU::GetRewardPriority({22, 1, 0, 0}), 11);
}

TEST_F(GiftBox, ATapSendsTheRewardsAwayAndTheLayerEndsOnce) {
    Open("2_500|1_2|11_2", false);
    driver.WaitUntil("the box to open", [] { return UIMgr::Instance()->GetAlert(FlyRewardGiftBox::kKey) != nullptr; });
    driver.Wait(3);
    driver.Tap("getRewardBtn");
    driver.Tap("getRewardBtn");
    driver.WaitForWindowToClose("FlyRewardGiftBox", 6);
    // Leaves time for a second end, should the second tap have caused one, to be counted.
    driver.Wait(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(GiftBox, VanishingRewardsAreHandedBackBeforeTheEnd) {
    Open("2_500|3_1", true);
    driver.Wait(3);
    driver.Tap("getRewardBtn");
    driver.WaitForWindowToClose("FlyRewardGiftBox", 3);
    EXPECT_EQ(vanished, 2);
    EXPECT_EQ(closed, 1);
}

TEST_F(GiftBox, WithoutABoxItClosesAtOnce) {
    Open("2_500", false, false);
    driver.Wait(0.5f);
    EXPECT_FALSE(UIMgr::Instance()->IsAlertShowing(FlyRewardGiftBox::kKey));
    // The end callback is not called on this way out, so a caller must not count on it when it has
    // no box.
    EXPECT_EQ(closed, 0);
}

TEST(EventChestLayout, TheTapTextRisesOnTallScreensAndAboveABanner) {
    EXPECT_FLOAT_EQ(FlyRewardGiftBoxAndOpen::TapTextY(2220, false), 194);
    // The banner adds 130 to the 194 above, while a screen 300 shorter takes 90 away.
    EXPECT_FLOAT_EQ(FlyRewardGiftBoxAndOpen::TapTextY(2220, true), 324);
    EXPECT_FLOAT_EQ(FlyRewardGiftBoxAndOpen::TapTextY(1920, false), 104);
    EXPECT_EQ(FlyRewardGiftBoxAndOpen::FlightBend(ActivityType::Rescue24, {100, -900}, {0, -200}), Vec2(60, -400));
    // For the same two ends the bend depends on the event: Rescue24 keeps it between their heights
    // at -400, and Merge3 puts it below both at -1250.
    EXPECT_EQ(FlyRewardGiftBoxAndOpen::FlightBend(ActivityType::Merge3, {100, -900}, {0, -200}), Vec2(20, -1250));
}

TEST_F(GiftBox, AnEventChestOpensOnTheFirstTapAndTellsItsEventWhenCollected) {
    static int started = 0;
    ObserverMgr::addObserver("MainSceneUI_CheckBRStart", [] { ++started; });
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
        FlyRewardGiftBoxAndOpen::kKey, Unowned([this](Ref<FlyRewardGiftBoxAndOpen> window) {
            const Ref<Node> chest = Instantiate(Template::Load("Assets/Res/Prefabs/UI/MainScene/Reward/Box/AreaChest"),
                                                UIMgr::Instance()->canvas_Alert1->node);
            window->ShowRewardLayer(chest, RewardConfigSet::ParseStr("2_100|3_2"), ActivityType::BalloonRace, true,
                                    Unowned([this] { ++closed; }));
        }),
        {.openAnimation = 0, .showBlackBgType = kNoMask});
    driver.Wait(1.4f);
    // This tap only opens the chest and the next one collects. The event is told neither by the
    // taps nor during the 3 s that follow, but once the window closes.
    driver.Tap("getRewardBtn");
    driver.Wait(1);
    EXPECT_EQ(started, 0);
    driver.Tap("getRewardBtn");
    driver.Wait(3);
    EXPECT_EQ(started, 0);
    driver.WaitForWindowToClose("FlyRewardGiftBoxAndOpen", 2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(GiftBox, AChestOfMoreRewardsThanItsLayoutsSpreadsThemInAGrid) {
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
        FlyRewardGiftBoxAndOpen::kKey, Unowned([this](Ref<FlyRewardGiftBoxAndOpen> window) {
            const Ref<Node> chest = Instantiate(Template::Load("Assets/Res/Prefabs/UI/MainScene/Reward/Box/AreaChest"),
                                                UIMgr::Instance()->canvas_Alert1->node);
            // Twelve rewards, and `false` where the test above passes `true`. A single tap is
            // enough to finish here.
            window->ShowRewardLayer(
                chest, RewardConfigSet::ParseStr("2_1|3_1|1_1|11_1|12_1|13_1|14_1|21_1|22_1|23_1|24_1|31_0_60"),
                ActivityType::LevelCup2, false, Unowned([this] { ++closed; }));
        }),
        {.openAnimation = 0, .showBlackBgType = kNoMask});
    driver.Wait(3);
    driver.Tap("getRewardBtn");
    driver.WaitForWindowToClose("FlyRewardGiftBoxAndOpen", 6);
    EXPECT_EQ(closed, 1);
}

TEST_F(GiftBox, APlainPictureOfABoxOpensAndEndsLikeAnyOther) {
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBox>(
        FlyRewardGiftBox::kKey, Unowned([this](Ref<FlyRewardGiftBox> window) {
            // A bare node with no components of its own stands in for the box, and the callback
            // for vanished cells is left empty.
            const Ref<Node> box = Node::Create("Box", UIMgr::Instance()->canvas_Alert1->node);
            window->ShowRewardLayer(box, RewardConfigSet::ParseStr("2_50|3_1"), "HelpRewardsBox", "", -1, true, false,
                                    {}, Unowned([this] { ++closed; }));
        }),
        {.openAnimation = 0});
    driver.Wait(3);
    driver.Tap("getRewardBtn");
    driver.WaitForWindowToClose("FlyRewardGiftBox", 6);
    EXPECT_EQ(closed, 1);
}

// In an opened box each cell stands on its tile with its item's name, a single arrow and the stars too, which show
// no count; the tiles and names stay behind when the tap sends the items away.
TEST_F(GiftBox, EachCellIsNamedOnItsTileUntilItFlies) {
    Open("2_500|3_5|12_1", false);
    driver.Wait(3);
    std::vector<std::string> names;
    for (const Ref<SingleReward>& cell : Scenes::FindAll<SingleReward>()) {
        // The search can also return cells that are not on show, so only those whose tile is
        // visible are counted.
        if (!cell->boxFace->ActiveInHierarchy()) continue;
        names.push_back(cell->nameText->TextStr());
    }
    // Sorted so that the check does not depend on the order in which the scene search returns the
    // cells.
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Arrow", "Coins", "Star"}));
    driver.Tap("getRewardBtn");
    driver.Tap("getRewardBtn");
    // Long enough for the items to have left their tiles. Every cell found is then checked, hidden
    // ones included.
    driver.Wait(1.2f);
    for (const Ref<SingleReward>& cell : Scenes::FindAll<SingleReward>())
        EXPECT_FALSE(cell->boxFace->ActiveInHierarchy()) << cell->nameText->TextStr() << " flies on its tile";
}
