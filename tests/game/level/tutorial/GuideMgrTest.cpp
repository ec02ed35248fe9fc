// When tutorials are due, how their steps chain and when they count as done; the board tutorials' steps; the holes.
#include "game/level/tutorial/GuideMgr.h"
#include "game/config/StoryTables.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/level/tutorial/GuideView.h"
#include "game/player/PlayerData.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Pair;

namespace {

// Builds a row with just the fields that decide when a guide is due and how it completes. It has
// no target, so a test that needs a window or a cell must set that itself.
GuideVo Row(int id, int step, int scene, int trigger, std::string value, int complete = 1) {
    GuideVo row;
    row.Id = id;
    row.Step = step;
    row.TriggerScene = scene;
    row.Trigger = trigger;
    row.TriggerValue = std::move(value);
    row.Complete = complete;
    row.TargetType = int(GuideTargetType::None);
    return row;
}

// The guide state is static and outlives a test, so each test starts with both completion masks at
// zero and no rows.
class Guides : public testing::Test {
protected:
    void SetUp() override {
        PlayerData::SetGuidedMask(0);
        PlayerData::SetGuidedMask2(0);
        GuideCFG::Rows().clear();
        GuideMgr::ResetGuideCfg();
    }
    // The rows must be in place before InitGuide, and the reset comes between them so that nothing
    // from an earlier table remains.
    void Load(std::vector<GuideVo> rows) {
        GuideCFG::Rows() = std::move(rows);
        GuideMgr::ResetGuideCfg();
        GuideMgr::InitGuide();
    }
};

TEST_F(Guides, LevelConditionsReadTheirRanges) {
    struct Case {
        int trigger;
        std::string value;
        int level;
        bool due;
    };
    // Trigger 1 wants one exact level, and an empty value accepts any. Trigger 2 takes a range
    // with both ends included, open where an end is missing or the upper one is 0: "5_0" admits
    // 9999 but not 4. Trigger 0 is due at every level, and trigger 4 is not due by itself.
    const Case cases[] = {
        {1, "5", 5, true},      {1, "5", 6, false},   {1, "", 0, true},   {2, "5_", 9999, true},
        {2, "5_0", 9999, true}, {2, "5_0", 4, false}, {2, "_7", 0, true}, {2, "_7", 8, false},
        {2, "3_6", 6, true},    {4, "", 1, false},    {0, "", 123, true},
    };
    for (const Case& c : cases) {
        // The conditions read the selected level from here, so it has to be set before each check.
        GameMgr::lastSelectLevelId = c.level;
        EXPECT_EQ(GuideMgr::CheckTrigger(Row(1001, 1, GuideMgr::kSceneLevel, c.trigger, c.value)), c.due)
            << c.trigger << " '" << c.value << "' at " << c.level;
    }
}

TEST_F(Guides, AWindowGuideIsDueOnlyWhileItsWindowWasTheLastToOpen) {
    GuideVo row = Row(1001, 1, GuideMgr::kSceneHome, 0, "");
    row.TriggerUI = "ShopAlert";
    Load({row});
    GuideMgr::OpenUI("ShopAlert");
    EXPECT_TRUE(GuideMgr::CheckTrigger(row));
    // The shop was not closed, yet a newer window on top is enough to make its guide no longer
    // due.
    GuideMgr::OpenUI("LifeStoreAlert");
    EXPECT_FALSE(GuideMgr::CheckTrigger(row));
    GuideMgr::OpenUI("ShopAlert");
    GuideMgr::CloseUI("ShopAlert");
    EXPECT_FALSE(GuideMgr::CheckTrigger(row));
}

TEST_F(Guides, StepsChainAndTheGuideIsRecordedWhenTheLastEnds) {
    // Two rows with the same id make one guide; Step gives their order.
    Load({Row(1002, 1, GuideMgr::kSceneHome, 0, ""), Row(1002, 2, GuideMgr::kSceneHome, 0, "")});
    ASSERT_TRUE(GuideMgr::CheckGuide(GuideMgr::kSceneHome));
    EXPECT_TRUE(GuideMgr::IsInGuideById(1002));
    GuideMgr::GuideStepComplete(*GuideMgr::CurrentGuide());
    // An ASSERT, because the next line dereferences the guide, which is null once none is shown.
    ASSERT_TRUE(GuideMgr::CurrentGuide());
    EXPECT_EQ(GuideMgr::CurrentGuide()->Step, 2);
    // With one step still to come nothing is recorded, so a guide broken off here would be due
    // again.
    EXPECT_FALSE(GuideMgr::IsGuideCompleted(1002));
    GuideMgr::GuideStepComplete(*GuideMgr::CurrentGuide());
    EXPECT_FALSE(GuideMgr::IsInGuide());
    EXPECT_TRUE(GuideMgr::IsGuideCompleted(1002));
    EXPECT_FALSE(GuideMgr::CheckGuide(GuideMgr::kSceneHome)) << "a completed guide never returns";
}

// A skip ends the guide from any step, and the player's input is free again even with no other guide to show.
TEST_F(Guides, ASkipEndsTheGuideAndFreesInput) {
    Load({Row(1003, 1, GuideMgr::kSceneLevel, 1, "7"), Row(1003, 2, GuideMgr::kSceneLevel, 1, "7")});
    GameMgr::lastSelectLevelId = 7;
    ASSERT_TRUE(GuideMgr::CheckGuide(GuideMgr::kSceneLevel));
    // Called on step 1 while step 2 is still open: the second step must not follow, and the whole
    // guide counts as done.
    GuideMgr::ForceCompleteGuide(*GuideMgr::CurrentGuide());
    EXPECT_FALSE(GuideMgr::IsInGuide());
    EXPECT_TRUE(GuideMgr::IsGuideCompleted(1003));
}

TEST_F(Guides, AGuideThatWaitsForTheWinIsShownAgainAfterALoss) {
    // With kCompleteOnWin the end of the last step does not record the guide. It waits in
    // LevelFinishGuides until FinishLevel, while LoadLevel makes it due once more.
    Load({Row(1008, 1, GuideMgr::kSceneLevel, 1, "3", GuideMgr::kCompleteOnWin)});
    GameMgr::lastSelectLevelId = 3;
    ASSERT_TRUE(GuideMgr::CheckGuide(GuideMgr::kSceneLevel));
    GuideMgr::GuideStepComplete(*GuideMgr::CurrentGuide());
    EXPECT_FALSE(GuideMgr::IsGuideCompleted(1008));
    EXPECT_FALSE(GuideMgr::CheckGuide(GuideMgr::kSceneLevel)) << "not twice in one level";

    GuideMgr::LoadLevel(); // lost, and played again
    ASSERT_TRUE(GuideMgr::CheckGuide(GuideMgr::kSceneLevel));
    GuideMgr::GuideStepComplete(*GuideMgr::CurrentGuide());
    // The win records the waiting guide and empties the list, so that a later level does not
    // record it again.
    GuideMgr::FinishLevel(3);
    EXPECT_TRUE(GuideMgr::IsGuideCompleted(1008));
    EXPECT_TRUE(GuideMgr::LevelFinishGuides().empty());
}

TEST_F(Guides, TheSuperColourGuidesCompleteTogetherAndRescueGuidesAlwaysReportTheirEnd) {
    Load({Row(GuideMgr::superColorStartGuideId, 1, GuideMgr::kSceneHome, 4, ""),
          Row(GuideMgr::rescueGuideId4, 1, GuideMgr::kSceneLevel, 4, "")});
    // No guide is being shown and the row is a fresh copy: the call works from the id it is given.
    // The move guide has no row at all and is still marked.
    GuideMgr::ForceCompleteGuide(Row(GuideMgr::superColorStartGuideId, 1, GuideMgr::kSceneHome, 4, ""));
    EXPECT_TRUE(GuideMgr::IsGuideCompleted(GuideMgr::superColorMoveGuideId));
    EXPECT_TRUE(GuideMgr::IsGuideCompleted(GuideMgr::superColorStartGuideId));

    // The observer is not removed at the end of the test, so its counter is static and stays valid
    // after the body returns. It also lets the lambda do without a capture.
    static int reported = 0;
    ObserverMgr::addObserver("RescueGuideOver", [](int id) { reported += id == GuideMgr::rescueGuideId4; });
    const GuideVo countdown = Row(GuideMgr::rescueGuideId4, 1, GuideMgr::kSceneLevel, 4, "");
    GuideMgr::ForceCompleteGuide(countdown);
    // The guide is already completed by now, but its end must be reported again, as listeners wait
    // for each showing and not only for the first.
    GuideMgr::ForceCompleteGuide(countdown);
    EXPECT_EQ(reported, 2);
}

TEST_F(Guides, WithTheSwitchOffNothingStartsByItselfButCodeMayStillShowAGuide) {
    Load({Row(1009, 1, GuideMgr::kSceneHome, 0, "")});
    GuideMgr::SetEnableGuide(false);
    EXPECT_FALSE(GuideMgr::CheckGuide(GuideMgr::kSceneHome));
    // ShowGuide asks neither the switch nor the trigger; only CheckGuide, the automatic way in, is
    // held back.
    GuideMgr::ShowGuide(1009);
    EXPECT_TRUE(GuideMgr::IsInGuideById(1009));
    // The switch is static and SetUp does not touch it, so leaving it off would stop guides in the
    // tests that follow.
    GuideMgr::SetEnableGuide(true);
}

TEST_F(Guides, DuringABoardStepOnlyItsCellsMayBeTouched) {
    EXPECT_TRUE(GuideMgr::CheckTileGuide(40)) << "no guide, no gate";
    Load({Row(1010, 1, GuideMgr::kSceneHome, 0, "")});
    GuideMgr::ShowGuide(1010);
    GuideMgr::guideTiles = {12, 13};
    EXPECT_TRUE(GuideMgr::CheckTileGuide(13));
    EXPECT_FALSE(GuideMgr::CheckTileGuide(14));
    // An empty list means no limit, not that every cell is blocked: a guide is still shown, and
    // cell 14 may be touched again.
    GuideMgr::guideTiles.clear();
    EXPECT_TRUE(GuideMgr::CheckTileGuide(14));
}

TEST_F(Guides, TheCombineStepPointsAlongThePair) {
    // The board size comes first, since the cell indices below depend on it.
    ElementU::MapRow = ElementU::MapCol = 9;
    const GuideVo combine = Row(1013, 1, GuideMgr::kSceneLevel, 0, "", GuideMgr::kCompleteOnWin);
    const auto cell = [](int r, int c) { return ElementU::GetIndex(r, c); };

    const GuideVo across = GuideMgr::CombineStep(combine, cell(4, 3), cell(4, 4), 9);
    EXPECT_EQ(across.Target, "4_4,4_3");
    // ParameterValue names the left or the upper cell first. The vertical pair below is passed
    // with its lower cell first and still gives "4_2,5_2".
    EXPECT_EQ(across.ParameterValue, "4_3,4_4");
    EXPECT_EQ(across.ArrowDirect, 3);
    EXPECT_EQ(across.TipY, -400) << "row 4 of 9 is in the upper half";

    const GuideVo down = GuideMgr::CombineStep(combine, cell(5, 2), cell(4, 2), 9);
    EXPECT_EQ(down.Target, "4_2,5_2");
    EXPECT_EQ(down.ParameterValue, "4_2,5_2");
    EXPECT_EQ(down.ArrowDirect, 1);
    EXPECT_EQ(down.ArrowType, 2);
    EXPECT_EQ(down.TargetType, int(GuideTargetType::Tile));

    EXPECT_EQ(GuideMgr::CombineStep(combine, cell(7, 1), cell(7, 2), 9).TipY, 400) << "lower half: tip above";
    // Cells that are not neighbours have no line to point along, so the step comes back without
    // target or arrow.
    const GuideVo apart = GuideMgr::CombineStep(combine, cell(1, 1), cell(3, 3), 9);
    EXPECT_EQ(apart.Target, "");
    EXPECT_EQ(apart.ArrowDirect, 0);
}

TEST(GuideCutouts, RoundTheOuterCornersOfTheHoles) {
    const GuideCutouts::Plan pair = GuideCutouts::Make("2_3,2_4", false);
    ASSERT_EQ(pair.areas.size(), 2u);
    // Corners are bits: 18 is 2 + 16 and 12 is 4 + 8. Each cell rounds only the two corners away
    // from its neighbour, so the pair reads as one hole.
    EXPECT_EQ(pair.areas[0].corners, 18);
    EXPECT_EQ(pair.areas[1].corners, 12);
    EXPECT_TRUE(pair.joins.empty());

    const GuideCutouts::Plan wide = GuideCutouts::Make("3_2_116_58_58_0", true);
    ASSERT_EQ(wide.areas.size(), 1u);
    // An entry may carry a size. At 116 wide and 58 high the hole spans two cells, yet it is a
    // single area and so rounds all four corners.
    EXPECT_THAT(wide.areas[0].cells, ElementsAre(Pair(3, 2), Pair(3, 3)));
    EXPECT_EQ(wide.areas[0].corners, 2 | 4 | 8 | 16);

    const GuideCutouts::Plan thin = GuideCutouts::Make("3_2_40_58_0_0,3_3", true);
    // The entry keeps its place in areas even without cells, so areas still line up with the
    // entries of the text.
    EXPECT_TRUE(thin.areas[0].cells.empty()) << "narrower than a cell covers nothing";
}

// An L of three cells: the inner corner gets a join piece on the cell that the L wraps round.
TEST(GuideCutouts, JoinTheInnerCornersOfAnL) {
    const GuideCutouts::Plan l = GuideCutouts::Make("2_2,3_2,3_3", false);
    ASSERT_EQ(l.areas.size(), 3u);
    // The top cell rounds its upper corners and the right one its right corners; where they meet
    // the middle cell the edges stay square.
    EXPECT_EQ(l.areas[0].corners, 2 | 4);
    EXPECT_EQ(l.areas[2].corners, 4 | 8);
    ASSERT_EQ(l.joins.size(), 1u);
    // Cell 2_3 is not part of the L, but touches its upper and its right cell. Its bottom left
    // corner is where the two arms meet.
    EXPECT_EQ(l.joins[0].cell, std::make_pair(2, 3));
    EXPECT_EQ(l.joins[0].corners, GuideCutouts::kBottomLeft);
}

}
