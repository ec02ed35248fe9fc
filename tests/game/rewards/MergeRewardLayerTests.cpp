// The merge events' reward layer: the look of the generation that asks, its titles, its boxes that count down, and
// a tap that flies the rewards once and closes with or without a caller waiting.
#include "game/config/language/LanguageMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Entry = void (FlyRewardMergeActivity::*)(const RewardConfigSet&, std::string_view, std::string_view, bool,
                                               Callback<>);

// The tests open the window on a bare stage and drive it by name. Two counters record what a close
// sets off: ended for the caller's callback, checks for the message that lets the home screen's
// pop-ups go on.
class MergeRewardLayer : public testing::Test {
protected:
    void SetUp() override {
        driver.OpenStage();
        // The counters are static and outlive a test, so they are cleared here; otherwise one
        // test's closes would be counted in the next.
        ended = 0;
        checks = 0;
        ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", [] { ++checks; });
    }

    // Any callable taking the window will do; it chooses which entry to call. The window is
    // returned only after the driver has found it, and openAnimation 0 keeps an opening animation
    // out of the tests' timing.
    template <class Show>
    Ref<FlyRewardMergeActivity> Open(Show show) {
        UIMgr::Instance()->ShowAlert<FlyRewardMergeActivity>(FlyRewardMergeActivity::kKey, Unowned(show),
                                                             {.openAnimation = 0});
        return driver.WaitForWindow("FlyRewardMergeActivity").As<FlyRewardMergeActivity>();
    }

    // The part is looked up beneath the window, so "title" becomes "FlyRewardMergeActivity/title".
    // It has to exist and carry a TextLabelEx, as neither lookup is checked.
    std::string Text(std::string_view part) const {
        return driver.Find(Format("FlyRewardMergeActivity/{0}", part))->GetComponent<TextLabelEx>()->TextStr();
    }

    Driver driver;
    // Being static, the counters can be raised from lambdas that capture nothing, so a callback
    // never holds a pointer to a fixture that is gone.
    static inline int ended = 0;
    static inline int checks = 0;
};

}

TEST_F(MergeRewardLayer, EachGenerationDressesItsCellsAndNamesItselfWhenTheCallerDoesNot) {
    // Each row pairs an entry point with the look it must give. The title is a text id, which the
    // test resolves, so the rows hold in whatever language is loaded.
    struct Case {
        Entry entry;
        ActivityType generation;
        SingleRewardType cells;
        std::string title;
    };
    const std::vector<Case> cases = {
        {&FlyRewardMergeActivity::ShowRewardLayer, ActivityType::Merge, SingleRewardType::Merge, "1002027"},
        {&FlyRewardMergeActivity::ShowMerge2RewardLayer, ActivityType::Merge2, SingleRewardType::Merge2, "1002027"},
        {&FlyRewardMergeActivity::ShowMerge3RewardLayer, ActivityType::Merge3, SingleRewardType::Merge3, "1002027"},
        {&FlyRewardMergeActivity::ShowMerge4RewardLayer, ActivityType::Merge4, SingleRewardType::Merge4, "2018222"},
        {&FlyRewardMergeActivity::ShowMerge5RewardLayer, ActivityType::Merge5, SingleRewardType::Merge5, "2018262"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.generation));
        // The title and line are passed empty on purpose: an empty title makes the layer use its
        // generation's own, and an empty line hides the description.
        const Ref<FlyRewardMergeActivity> layer = Open([&c](Ref<FlyRewardMergeActivity> window) {
            (window.Get()->*c.entry)(RewardConfigSet::ParseStr("2_100|11_1"), "", "", false, {});
        });
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->Generation(), c.generation);
        EXPECT_EQ(Text("title"), LanguageMgr::GetText(c.title)) << int(c.generation);
        // If a text lookup merely handed back the id, the comparison above would hold on both
        // sides. This one would then fail.
        EXPECT_NE(Text("title"), c.title) << "a title of its own, not its number";
        EXPECT_FALSE(layer->node->FindDescendant("descTxt")->ActiveSelf()) << "no line was given";
        // The cells are not there as soon as the window is, so they are counted after a second:
        // two rewards, two cells.
        driver.Wait(1);
        ASSERT_EQ(layer->Cells().size(), 2u);
        for (const Ref<SingleReward>& cell : layer->Cells()) EXPECT_EQ(cell->CurRewardType(), c.cells);
        driver.Tap("getRewardBtn");
        // The fourth argument was false, and the window is expected to be gone within a second of
        // the tap. With true, as in the tap test below, it stays longer while the rewards fly. It
        // must close before the next pass, which opens the same window key.
        driver.WaitForWindowToClose("FlyRewardMergeActivity", 1);
    }
}

// The first generation's entry keeps a look given earlier; a layer's own default is the plain one.
TEST_F(MergeRewardLayer, TheFirstGenerationsEntryKeepsALookGivenBefore) {
    const Ref<FlyRewardMergeActivity> layer = Open([](Ref<FlyRewardMergeActivity> window) {
        // Two entries are called on one window. The second replaces the empty rewards and the
        // texts but leaves the look alone, so the result is Merge4 cells under the title "Title".
        window->ShowMerge4RewardLayer({}, "", "", true, {});
        window->ShowRewardLayer(RewardConfigSet::ParseStr("2_100"), "Title", "Line", true, {});
    });
    EXPECT_EQ(layer->Generation(), ActivityType::Merge4);
    EXPECT_EQ(Text("title"), "Title");
    EXPECT_EQ(Text("descTxt"), "Line");
    driver.Wait(1.2f);
    ASSERT_EQ(layer->Cells().size(), 1u);
    EXPECT_EQ(layer->Cells()[0]->CurRewardType(), SingleRewardType::Merge4);
}

// One tap flies everything: a second is ignored, the caller hears of the close once, and the queue is told to go on
// only when no caller waits.
TEST_F(MergeRewardLayer, ATapFliesOnceAndTheQueueGoesOnOnlyWithoutACaller) {
    for (const bool withCaller : {true, false}) {
        // Both passes share the static counters, so each starts from zero.
        ended = checks = 0;
        Open([withCaller](Ref<FlyRewardMergeActivity> window) {
            window->ShowRewardLayer(RewardConfigSet::ParseStr("2_100|3_1|11_2"), "", "", true,
                                    withCaller ? Callback<>(Unowned([] { ++ended; })) : Callback<>());
        });
        // At 0.2 s the rewards are not yet presented. Were this tap accepted, the window would
        // close early and the checks after the counted taps would fail.
        driver.Wait(0.2f);
        driver.Tap("getRewardBtn");
        EXPECT_EQ(ended, 0) << "not yet presented, the tap does nothing";
        driver.Wait(1.2f);
        driver.Tap("getRewardBtn");
        driver.Tap("getRewardBtn");
        // 0.25 delay, 0.25 + 0.25, then 2 s and 0.12 s a cell.
        driver.Wait(2.5f);
        // For three cells the times above add up to 0.25 + 0.5 + 2 + 3 × 0.12 = 3.11 s. The window
        // must still be open at 2.5 s and gone by 3.5 s, so changing any of these delays means
        // adjusting both waits.
        EXPECT_TRUE(driver.Window("FlyRewardMergeActivity")) << withCaller;
        driver.WaitForWindowToClose("FlyRewardMergeActivity", 1);
        // The two results exclude each other: with a caller the callback runs once and no message
        // is sent; without one the message is sent once. A second accepted tap would make either
        // of them 2.
        EXPECT_EQ(ended, withCaller ? 1 : 0);
        EXPECT_EQ(checks, withCaller ? 0 : 1);
    }
}

TEST_F(MergeRewardLayer, BoxesCountDownAndGiveWayToTheirRewards) {
    const Ref<FlyRewardMergeActivity> layer = Open([](Ref<FlyRewardMergeActivity> window) {
        // The 5 is the number of boxes, which does not decide the number of cells: three rewards
        // give three cells below.
        window->ShowMerge3BoxRewardLayer(5, RewardConfigSet::ParseStr("2_100|11_1|12_1"), true, {});
    });
    EXPECT_EQ(layer->Generation(), ActivityType::Merge3);
    EXPECT_EQ(Text("title"), LanguageMgr::GetText("1002025"));
    EXPECT_EQ(Text("descTxt"), LanguageMgr::GetFormatText("2018202", {LanguageMgr::GetTextWithoutLocation("1002003")}));
    driver.Wait(0.8f);
    // The layer may not have made its cells yet, or may have made them hidden; both are accepted.
    // The empty check comes first so that index 0 is not read from an empty list.
    EXPECT_TRUE(layer->Cells().empty() || !layer->Cells()[0]->root->ActiveSelf()) << "the box shows first";
    driver.Wait(2.5f);
    ASSERT_EQ(layer->Cells().size(), 3u);
    // By now 3.3 s have passed since the window was found, and every cell must have changed from
    // box to reward.
    for (const Ref<SingleReward>& cell : layer->Cells()) EXPECT_TRUE(cell->root->ActiveSelf());
}

// What a generation's leftover boxes became, in words: the boosters' word in each, the item's name where the
// generation names it, and never a bare number or the quit window's button.
TEST_F(MergeRewardLayer, EveryGenerationsBoxesSayWhatTheyBecame) {
    struct Case {
        ActivityType generation;
        int theme;
        bool namesItsItem;
    };
    const std::string boosters = LanguageMgr::GetTextWithoutLocation("1002003");
    // If the boosters' word could not be resolved, the searches below would be looking for a bare
    // id, so the test stops here.
    ASSERT_NE(boosters, "1002003");
    std::set<std::string> seen;
    for (const Case& c : {Case{ActivityType::Merge, 0, false}, Case{ActivityType::Merge, 1, false},
                          Case{ActivityType::Merge2, 0, false}, Case{ActivityType::Merge3, 0, false},
                          Case{ActivityType::Merge4, 0, false}, Case{ActivityType::Merge5, 0, true},
                          Case{ActivityType::Merge6, 0, true}}) {
        SCOPED_TRACE(Format("generation {0}, theme {1}", int(c.generation), c.theme));
        // The theme is set on Merge in every pass, so the theme 1 of the second case does not
        // carry over into the later ones.
        PlayerData::GetActivityData().SetActivityTheme(ActivityType::Merge, ActivityTheme(c.theme));
        const std::string line = FlyRewardMergeActivity::BoxDescription(c.generation);
        EXPECT_NE(line.find(boosters), std::string::npos) << line;
        // A brace left in the line would mean that a placeholder such as {0} was never filled in.
        EXPECT_EQ(line.find('{'), std::string::npos) << line;
        // The line must be over 20 bytes longer than the boosters' word, which rules out the word
        // alone or a short button label.
        EXPECT_GT(line.size(), boosters.size() + 20) << line;
        if (c.namesItsItem) {
            const std::string item = MergeU::GetMergeItemName(c.generation, ActivityTheme::None, false);
            EXPECT_NE(line.find(item), std::string::npos) << line;
        }
        seen.insert(line);
    }
    // Several generations may share a sentence, and the set keeps equal lines once. Seven cases
    // must therefore leave at least four different lines, not seven.
    EXPECT_GE(seen.size(), 4u) << "the garden, the plain boxes, the farm and the named items read apart";
}

// The events' way in: the look of the first of generations 2 to 6 not closed, and the texts of the ids given.
TEST_F(MergeRewardLayer, TheEventsWindowWearsTheLookOfTheMergeEventThatRuns) {
    PlayerData::GetActivityData().SetActivityState(ActivityType::Merge5, ActivityInfo::kOpen);
    // Finished is not closed, so Merge3 still counts. It comes before Merge5 in the order of
    // generations and wins, although Merge5 is the one that is open.
    PlayerData::GetActivityData().SetActivityState(ActivityType::Merge3, ActivityInfo::kFinished);
    // The texts are given here as ids, which the window must show resolved, while the layer's own
    // entry shows a given title as it stands.
    MergeU::ShowFlyRewardMerge(RewardConfigSet::ParseStr("2_100"), 0, 1, "2004100", "2012026", {}, false, false);
    const Ref<FlyRewardMergeActivity> layer =
        driver.WaitForWindow("FlyRewardMergeActivity").As<FlyRewardMergeActivity>();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->Generation(), ActivityType::Merge3);
    EXPECT_EQ(Text("title"), LanguageMgr::GetText("2004100"));
    EXPECT_EQ(Text("descTxt"), LanguageMgr::GetText("2012026"));
}

// The boxes an ended board left unspent show, in their generation's look, as one box cell that gives way to the
// booster they became; closing it lets the home screen's pop-ups go on, once.
TEST_F(MergeRewardLayer, AnEndedBoardsBoxesShowInItsOwnLookAsTheBoosterTheyBecame) {
    struct Case {
        ActivityType generation;
        bool (*show)();
    };
    using enum ActivityType;
    for (const Case& c :
         {Case{Merge, &ActivityMgr::ShowPreMergeBoxRewards}, Case{Merge2, &ActivityMgr::ShowPreMerge2BoxRewards},
          Case{Merge3, &ActivityMgr::ShowPreMerge3BoxRewards}, Case{Merge4, &ActivityMgr::ShowPreMerge4BoxRewards},
          Case{Merge5, &ActivityMgr::ShowPreMerge5BoxRewards}, Case{Merge6, &ActivityMgr::ShowPreMerge6BoxRewards}}) {
        SCOPED_TRACE(int(c.generation));
        // Leftovers are written straight into the generation's record, which spares the test from
        // playing a board to its end. The show function reports true when it had something to
        // show.
        MergeGen::LeftoversOf(c.generation).itemNum = 12;
        checks = 0;
        ASSERT_TRUE(c.show());
        const Ref<FlyRewardMergeActivity> layer =
            driver.WaitForWindow("FlyRewardMergeActivity").As<FlyRewardMergeActivity>();
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->Generation(), c.generation);
        EXPECT_EQ(Text("title"), LanguageMgr::GetText("1002025"));
        EXPECT_EQ(Text("descTxt"), FlyRewardMergeActivity::BoxDescription(c.generation));
        driver.Wait(3);
        // Twelve leftovers give one cell, not twelve. The three-second wait lets the box give way
        // first, so the cell is read as the booster.
        ASSERT_EQ(layer->Cells().size(), 1u);
        EXPECT_EQ(layer->Cells()[0]->itemId, 21) << "the booster the boxes became";
        EXPECT_EQ(layer->Cells()[0]->CurRewardType(), MergeU::GetSingleRewardTypeByMergeType(c.generation));
        driver.Tap("getRewardBtn");
        driver.WaitForWindowToClose("FlyRewardMergeActivity", 5);
        // The message that lets the pop-ups go on may follow the close by a moment, so it gets
        // half a second before it is counted.
        driver.Wait(0.5f);
        EXPECT_EQ(checks, 1) << "the pop-ups go on once the boxes have shown";
        // The second call must return false, which shows that the first used the leftovers up. It
        // also keeps a new window from opening over the next generation's pass.
        EXPECT_FALSE(c.show()) << "shown once";
    }
}
