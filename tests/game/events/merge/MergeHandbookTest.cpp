// The later boards' handbooks, item queries and generation 5's stages, over small tables of their own.
#include "engine/storage/Prefs.h"
#include "game/config/MergeTables.h"
#include "game/core/PrefsU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gtest/gtest.h>

namespace {

// The save's event record, shared by these tests: they write the saved strings into it, call
// ActivityMgr, then read back what it wrote there or holds in its dictionaries.
ActivityData& Events() { return PlayerData::GetActivityData(); }

// The item tables are static and outlive a test, so the constructor writes its rows again for
// every test; a test that adds another row has to take it out itself.
class MergeHandbook : public testing::Test {
protected:
    MergeHandbook() {
        PlayerServer::Init();
        // Two main items, two branch items and a box carry rewards by chain; a coin is no member. Id 1 has no row.
        for (const Merge4ItemVo& row :
             {Merge4ItemVo{.Id = 2, .Type = 1, .Idx = 1, .HandbookReward = "2_10"},
              Merge4ItemVo{.Id = 3, .Type = 1, .Idx = 2, .Level = 1},
              Merge4ItemVo{.Id = 10, .Type = 5, .Idx = 1, .HandbookReward = "2_20"},
              Merge4ItemVo{.Id = 11, .Type = 5, .Idx = 2, .Level = 1},
              Merge4ItemVo{.Id = 20, .Type = 3, .Idx = 1, .Level = 1, .HandbookReward = "2_30"},
              Merge4ItemVo{.Id = 30, .Type = 2, .Idx = 1}})
            Merge4ItemCFG::items[std::to_string(row.Id)] = row;
        // The ids jump from 3 to 18 so that a state's place in the older saved form and its item's
        // id differ.
        for (int id : {1, 2, 3, 18})
            Merge3ItemCFG::items[std::to_string(id)] = {.Id = id, .Type = 1, .HandbookReward = id == 1 ? "2_5" : ""};
    }
};

}

TEST_F(MergeHandbook, AFirstLoadListsTheMembersInTableOrderWithTheFirstItemFound) {
    ActivityMgr::InitMerge4Handbook();
    // A cell is id_state. Item 30 is left out because no row of its chain has a reward, and item
    // 1, found from the start, comes last because the table has no row for it.
    EXPECT_EQ(Events().Merge4Handbook, "2_0|3_0|10_0|11_0|20_0|1_1");
    // A saved id that the table lacks is kept by generation 4 and written back.
    Events().Merge4Handbook = "1_1|999_2|x_1|3";
    ActivityMgr::InitMerge4Handbook();
    // The cell x_1 has no numeric id and is dropped, and the lone 3 has no state, so item 3 stays
    // at 0.
    EXPECT_EQ(Events().Merge4Handbook, "2_0|3_0|10_0|11_0|20_0|1_1|999_2");
    ActivityMgr::UpdateMerge4Handbook(10, 2);
    ActivityMgr::UpdateMerge4Handbook(10, 1); // a state never falls
    ActivityMgr::UpdateMerge4Handbook(0, 2);
    EXPECT_EQ(*ActivityMgr::merge4HandbookDataDic.Find(10), 2);
    EXPECT_FALSE(ActivityMgr::merge4HandbookDataDic.Find(0));
}

TEST_F(MergeHandbook, TheThirdBoardReadsItsOlderSavedFormAndDropsIdsItDoesNotKnow) {
    // The older form is a plain list of states whose place names the item: 1, 2 and 0 for ids 1 to
    // 3, then ten zeros for the fourth to thirteenth places.
    std::string old = "1_2_0";
    for (int i = 3; i < 13; ++i) old += "_0";
    old += "_2"; // the fourteenth state belongs to id 18
    Events().Merge3Handbook = old;
    ActivityMgr::InitMerge3Handbook();
    // The ten middle places have no row in this small table, so they leave no cell.
    EXPECT_EQ(Events().Merge3Handbook, "1_1|2_2|3_0|18_2");
    Events().Merge3Handbook = "1_1|999_2";
    ActivityMgr::InitMerge3Handbook();
    EXPECT_FALSE(ActivityMgr::merge3HandbookDataDic.Find(999));
}

TEST_F(MergeHandbook, RewardsAreOfferedChainByChainInTheGenerationsOrderAndClaimedOnce) {
    ActivityMgr::InitMerge4Handbook();
    // State 1 means found and 2 opened. Items 2 and 3 complete the main chain and 20 is the whole
    // box chain, while the branch chain still lacks 10 and 11.
    for (int id : {2, 3, 20}) ActivityMgr::UpdateMerge4Handbook(id, 1);
    ActivityMgr::SetMerge4HandbookRewardClaimFlag(Merge4ItemType::Main);
    Merge4ItemType type{};
    EXPECT_TRUE(ActivityMgr::IsMerge4HaveUnclaimedHandbookReward(type));
    EXPECT_EQ(type, Merge4ItemType::Box) << "the main chain is claimed and a branch cell is still unfound";
    EXPECT_FALSE(ActivityMgr::IsMerge4OnlyHaveUnclaimedHandbookReward(type)) << "no chain is opened in full";
    // The failed query also resets its out parameter, which held Box from the call before.
    EXPECT_EQ(type, Merge4ItemType::None);
    for (int id : {10, 11}) ActivityMgr::UpdateMerge4Handbook(id, 1);
    EXPECT_TRUE(ActivityMgr::IsMerge4HaveUnclaimedHandbookReward(type));
    // Branch and Box are both ready now, and Branch wins although its type number, 5, is above the
    // box's 3: the order is the generation's own, not the numbers'.
    EXPECT_EQ(type, Merge4ItemType::Branch);
    ActivityMgr::CalcUnclaimedMerge4HandbookRewardTypes();
    EXPECT_EQ(*ActivityMgr::Merge4UnclaimedHandbookRewardTypes,
              (std::vector<Merge4ItemType>{Merge4ItemType::Branch, Merge4ItemType::Box}));
    EXPECT_EQ(ActivityMgr::GetMerge4HandbookRewardStr(Merge4ItemType::Branch), "2_20");
    EXPECT_FALSE(ActivityMgr::GetMerge4HandbookRewardStr(Merge4ItemType::Door)) << "a chain without a reward";
}

// A chain that the table rewards beyond the generation's named three (the door board's coins) lights the board's dot
// and draws the window's hand as the named ones do, after them, and a run that ends with it found and unclaimed pays
// it, after the named chains, as it pays them.
TEST_F(MergeHandbook, AChainRewardedBeyondTheNamedOnesIsOfferedAndPaidAfterThem) {
    // A reward on one row makes the whole chain count, so item 30, no member in the other tests,
    // now has to be found as well.
    Merge4ItemCFG::items["31"] = {.Id = 31, .Type = 2, .Idx = 2, .Level = 1, .HandbookReward = "2_60"};
    ActivityMgr::InitMerge4Handbook();
    Merge4ItemType type{};
    for (int id : {30, 31}) ActivityMgr::UpdateMerge4Handbook(id, 1);
    EXPECT_TRUE(ActivityMgr::IsMerge4HaveUnclaimedHandbookReward(type)) << "the coins alone are found";
    EXPECT_EQ(type, Merge4ItemType::Coin);
    EXPECT_FALSE(ActivityMgr::IsMerge4OnlyHaveUnclaimedHandbookReward(type)) << "found, not yet opened";
    // The earlier query is content with state 1, while this one asks for state 2 on every item of
    // the chain.
    for (int id : {30, 31}) ActivityMgr::UpdateMerge4Handbook(id, 2);
    EXPECT_TRUE(ActivityMgr::IsMerge4OnlyHaveUnclaimedHandbookReward(type));
    EXPECT_EQ(type, Merge4ItemType::Coin) << "the window's hand points at the coins' button";
    ActivityMgr::UpdateMerge4Handbook(20, 2);
    EXPECT_TRUE(ActivityMgr::IsMerge4OnlyHaveUnclaimedHandbookReward(type));
    EXPECT_EQ(type, Merge4ItemType::Box) << "the named chains come first";
    ActivityMgr::CalcUnclaimedMerge4HandbookRewardTypes();
    EXPECT_EQ(*ActivityMgr::Merge4UnclaimedHandbookRewardTypes,
              (std::vector<Merge4ItemType>{Merge4ItemType::Box, Merge4ItemType::Coin}));
    // Emptying the board's leftover notes keeps cells and stores out of the string, so what
    // remains is the handbook rewards, each closed by a bar.
    MergeGen::LeftoversOf(ActivityType::Merge4) = {};
    EXPECT_EQ(MergeGen::LeftoverRewards(ActivityType::Merge4), "2_30|2_60|");
    ActivityMgr::SetMerge4HandbookRewardClaimFlag(Merge4ItemType::Coin);
    ActivityMgr::CalcUnclaimedMerge4HandbookRewardTypes();
    // Box is still listed after LeftoverRewards named it, so building that string claims nothing;
    // only the claim flag takes a chain off the list.
    EXPECT_EQ(*ActivityMgr::Merge4UnclaimedHandbookRewardTypes, std::vector{Merge4ItemType::Box}) << "claimed";
    // Left in the static table, this row would make the coin chain a member in the tests that run
    // afterwards.
    Merge4ItemCFG::items.erase("31");
}

TEST_F(MergeHandbook, OpenedChainsOfAnOlderInstallCountAsClaimedOnce) {
    Events().Merge4Handbook = "2_2|3_2";
    ActivityMgr::InitMerge4Handbook();
    // The flag holds one bit per chain, at the chain's type number: the main chain is type 1, so
    // its bit is 1 << 1.
    EXPECT_EQ(Events().Merge4HandbookRewardClaimFlag, 1 << 1);
    EXPECT_EQ(PrefsU::GetInt("Merge4HandbookFlagMigrated"), 1);
    // Clearing the flag while the items stay opened shows that the saved migration mark, not the
    // flag, stops a second pass.
    Events().Merge4HandbookRewardClaimFlag = 0;
    ActivityMgr::InitMerge4Handbook();
    EXPECT_EQ(Events().Merge4HandbookRewardClaimFlag, 0) << "once an installation";
}

TEST(MergeStages, TheDigsStagesCountFromEachStagesOwnStart) {
    // The needs add up: stage 1 ends at a total of 10, stage 2 at 30 and stage 3 at 60.
    for (const auto& [id, need] : {std::pair{1, 10}, {2, 20}, {3, 30}})
        Merge5StageRewardCFG::items[std::to_string(id)] = {.Id = id, .NeedProgress = need};
    const struct {
        // missing2 is what stage 2 still needs: -1 before it begins, then 30 less the total, so 25
        // gives 5 and 70 gives -40. Since a negative value can mean either not begun or long past,
        // done2 is checked beside it.
        int total, stage, progress, missing2;
        bool done2, all;
    } cases[] = {{0, 1, 0, -1, false, false},
                 {25, 2, 15, 5, false, false},
                 {30, 3, 0, 0, true, false},
                 {70, 3, 40, -40, true, true}};
    for (const auto& c : cases) {
        PlayerData::GetMerge5Data().Merge5RewardTotalProgress = c.total;
        EXPECT_EQ(ActivityMgr::GetMerge5CurStage(), c.stage) << c.total;
        // The last stage has no successor, so its progress runs on past its need: a total of 70
        // less the 30 before it gives 40 of 30.
        EXPECT_EQ(ActivityMgr::GetMerge5CurStageProgress(), c.progress) << c.total;
        EXPECT_EQ(ActivityMgr::GetMerge5NeedProgressCompleteThisStage(2), c.missing2) << c.total;
        EXPECT_EQ(ActivityMgr::IsMerge5CompleteThisStage(2), c.done2) << c.total;
        EXPECT_EQ(ActivityMgr::IsMerge5CompleteAllStage(), c.all) << c.total;
    }
    // The record still holds the last case's total of 70 here.
    EXPECT_EQ(ActivityMgr::GetMerge5Depth(), 7);
}

TEST(MergeItems, ChainQueriesTakeTheFirstFittingRowAndStagesBoundTheChain) {
    for (const Merge6ItemVo& row :
         {Merge6ItemVo{.Id = 301, .Type = 3, .Idx = 1}, Merge6ItemVo{.Id = 302, .Type = 3, .Idx = 2},
          Merge6ItemVo{.Id = 303, .Type = 3, .Idx = 3, .Level = 1}})
        Merge6ItemCFG::items[std::to_string(row.Id)] = row;
    EXPECT_EQ(ActivityMgr::GetMerge6ItemId(Merge6ItemType::Food1, 2), 302);
    // An index the chain lacks gives -1, as does the top of a chain without rows below, while an
    // unknown id's type is None.
    EXPECT_EQ(ActivityMgr::GetMerge6ItemId(Merge6ItemType::Food1, 9), -1);
    EXPECT_EQ(ActivityMgr::GetMerge6ItemMaxId(Merge6ItemType::Food1), 303) << "the top, not the first";
    EXPECT_EQ(ActivityMgr::GetMerge6ItemMaxId(Merge6ItemType::Food2), -1);
    EXPECT_EQ(ActivityMgr::GetMerge6ItemType(999), Merge6ItemType::None);
    for (int id : {1, 2, 3}) Merge4StageCFG::items[std::to_string(id)] = {.Id = id, .UnlockLevel = id * 4};
    // Stage 1 is bounded by the 8 in stage 2's row. Stages 2 and 3 get no bound, although stage
    // 3's row holds 12.
    EXPECT_EQ(ActivityMgr::GetMerge4MaxItemIDThisStage(1, 3), 8);
    EXPECT_EQ(ActivityMgr::GetMerge4MaxItemIDThisStage(2, 3), std::numeric_limits<int>::max());
    EXPECT_EQ(ActivityMgr::GetMerge4MaxItemIDThisStage(3, 3), std::numeric_limits<int>::max());
}

TEST_F(MergeHandbook, TheFarmsRepairMovesTheIdsFrom12To53UpByOne) {
    Events().Merge3ShowScore = "12|53_123|54|x";
    // In a store, the number before the underscore stays and the ids after it move, on both sides
    // of the plus; a lone 7 stays too, and the third field of 9_40_1 is dropped.
    Events().Merge3SaveID = "3_11,12,53,54+12|7|9_40_1";
    Events().Merge3Handbook = "1_1_1_1_1_1_1_1_1_1_1_2_0";
    ActivityMgr::RecoverMerge3Data();
    // Only the id of a cell moves, so 53_123 keeps its 123, and 54 lies beyond the range.
    EXPECT_EQ(Events().Merge3ShowScore, "13|54_123|54|") << "a cell that is no number comes out empty";
    EXPECT_EQ(Events().Merge3SaveID, "3_11,13,54,54+13|7|9_41");
    // Thirteen states become fourteen: a 1 goes in at the twelfth place, and the 2 that stood
    // there moves to the thirteenth with its item.
    EXPECT_EQ(Events().Merge3Handbook, "1_1_1_1_1_1_1_1_1_1_1_1_2_0")
        << "the new item's place, found with its neighbour";
}

// The highest level reached moves with its item, and only the level that moved.
TEST_F(MergeHandbook, TheFarmsRepairRaisesTheLevelMarkOfTheMovedItem) {
    // A mark of 13 stays, though a cell's id 13 lies in the range that moves. The second pass
    // still raises its mark, so an earlier call on the same save does not stop the repair.
    for (const auto [before, after] : {std::pair{11, 11}, {12, 13}, {13, 13}}) {
        Events().Merge3ShowLevel = before;
        ActivityMgr::RecoverMerge3Data();
        EXPECT_EQ(Events().Merge3ShowLevel, after) << before;
    }
}
