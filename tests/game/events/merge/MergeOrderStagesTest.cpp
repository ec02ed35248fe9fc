// Generation 6's stages of smiles, the generator a finished stage sets on the saved board, and a generator's foods.
#include "game/config/MergeTables.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gtest/gtest.h>

namespace {

Merge6Data& Orders() { return PlayerData::GetMerge6Data(); }

// gtest builds a new fixture for each test, so this setup runs again every time. The config tables
// are static; writing rows by key overwrites the previous test's copies.
class MergeOrderStages : public testing::Test {
protected:
    MergeOrderStages() {
        PlayerServer::Init();
        // Type 1 marks the generators, and a food's type less two names its generator: type 3 goes
        // with 1, type 4 with 2. Row 103 is entered ahead of 102 so that entry order differs from
        // Idx order.
        for (const Merge6ItemVo& row :
             {Merge6ItemVo{.Id = 1, .Type = 1}, Merge6ItemVo{.Id = 2, .Type = 1},
              Merge6ItemVo{.Id = 103, .Type = 3, .Idx = 2}, Merge6ItemVo{.Id = 102, .Type = 3, .Idx = 1},
              Merge6ItemVo{.Id = 205, .Type = 4, .Idx = 1}, Merge6ItemVo{.Id = 777, .Type = 6, .Idx = 1}})
            Merge6ItemCFG::items[std::to_string(row.Id)] = row;
        // Only stage 1 has a GeneratorReward, so passing both stages in one call still places a
        // single generator.
        Merge6StageRewardCFG::items["1"] = {.Id = 1, .NeedProgress = 100, .Rewards = "2_10", .GeneratorReward = 2};
        Merge6StageRewardCFG::items["2"] = {.Id = 2, .NeedProgress = 150, .Rewards = "2_20"};
    }
};

}

TEST_F(MergeOrderStages, SmilesFillEveryStageTheyReachAndThenPayEvery200) {
    Orders().Merge6Stage = 1;
    Orders().Merge6StageProgress = 90;
    Orders().Merge6ShowScore = "0_0_1|102|0";
    const int coins = PlayerData::GoldCoin();
    // 90 + 200 = 290; stage 1 takes 100 and stage 2 takes 150, which leaves 40 towards the first
    // endless segment.
    ActivityMgr::AddMerge6SmileProgress(200);
    EXPECT_EQ(Orders().Merge6Stage, 3) << "both stages, and into the endless segments";
    EXPECT_EQ(Orders().Merge6StageProgress, 40);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 30);
    EXPECT_EQ(Orders().Merge6ShowScore, "0_0_1|102|2") << "the first stage's generator, on the open empty cell";
    EXPECT_EQ(Orders().Merge6UnlockItemID, "2_1");
    // The saved stage is 3, but the table ends at 2, so the displayed stage stays on the last row.
    EXPECT_EQ(ActivityMgr::GetMerge6DisplayStage(), 2);
    EXPECT_EQ(ActivityMgr::GetMerge6CurrentStageSegmentNeedProgress(), 200);
    EXPECT_TRUE(ActivityMgr::IsMerge6CompleteAllStage());
    Orders().Merge6StageProgress = 150;
    // 150 + 260 = 410, which is two segments of 200 with 10 left over. The coin baseline predates
    // the first call, so 230 is 30 from the stages plus 200 from here.
    ActivityMgr::AddMerge6SmileProgress(260);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 230) << "two endless rewards of 100";
    EXPECT_EQ(Orders().Merge6StageProgress, 10);
}

TEST_F(MergeOrderStages, AStagesGeneratorTakesACoveredCellOrAFoodsPlaceWhenNothingIsOpen) {
    // Neither of the first two boards has an open empty cell: one gives up its covered cell, the
    // other its food 102 while generator 1 stays. The last holds only generators, so nothing may
    // be replaced and the board is unchanged.
    const struct {
        std::string before, after;
    } boards[] = {{"0_0_1|102", "2|102"}, {"1|102", "1|2"}, {"1|2", "1|2"}};
    for (const auto& b : boards) {
        Orders().Merge6ShowScore = b.before;
        ActivityMgr::TryStoreStageGeneratorReward(Merge6StageRewardCFG::getVo(1), 1);
        EXPECT_EQ(Orders().Merge6ShowScore, b.after) << b.before;
    }
}

TEST_F(MergeOrderStages, AGeneratorsFirstFoodsComeInChainOrder) {
    std::array<int, 3> foods{};
    EXPECT_TRUE(ActivityMgr::TryGetMerge6FirstThreeFoodIdsForGenerator(1, foods));
    EXPECT_EQ(foods, (std::array<int, 3>{102, 103, 0})) << "a chain of two, by its places";
    EXPECT_TRUE(ActivityMgr::TryGetMerge6FirstThreeFoodIdsForGenerator(2, foods)) << "205 belongs to 2 by its id";
    EXPECT_EQ(foods[0], 205);
    EXPECT_FALSE(ActivityMgr::TryGetMerge6FirstThreeFoodIdsForGenerator(103, foods)) << "no generator";
    int owner = 0;
    // The owner is written even when the call returns false, so callers must test the result
    // before using it: 777 has type 6, giving 4, and no row 4 exists.
    EXPECT_FALSE(ActivityMgr::Merge6Path_TryResolveGeneratorItemId(*Merge6ItemCFG::getVo(777), owner));
    EXPECT_EQ(owner, 4) << "its type less two, which is no generator";
}
