// The welcome back's grid and order: rows of three 300 apart with the last row centred, and coins, lives and timed
// boosters first; and the shipped rows give what they say.
#include "game/config/CfgFiles.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardConfig.h"
#include "game/events/return_reward/ReturnRewardAlert.h"

#include <gtest/gtest.h>

TEST(ReturnReward, RowsOfThreeWithTheLastRowCentred) {
    struct Case {
        int n;
        std::vector<float> lastRowX;
    };
    for (const Case& c : {Case{4, {0}}, Case{5, {-150, 150}}, Case{6, {-300, 0, 300}}, Case{1, {0}}}) {
        std::vector<Vec2> starts, ends;
        ReturnRewardAlert::GridPositions(c.n, 900, starts, ends);
        ASSERT_EQ(int(ends.size()), c.n);
        ASSERT_EQ(starts.size(), ends.size());
        const size_t first = ends.size() - c.lastRowX.size();
        for (size_t i = 0; i < c.lastRowX.size(); ++i) EXPECT_EQ(ends[first + i].x, c.lastRowX[i]) << c.n;
        if (c.n > 3) {
            EXPECT_EQ(ends[0].x, -300);
            EXPECT_EQ(ends[0].y - ends[3].y, 300) << "rows stand 300 apart";
            EXPECT_EQ(starts[0].x, -2) << "and grow out of a point near the middle";
        }
    }
}

TEST(ReturnReward, CoinsLivesAndTimedBoostersComeFirst) {
    std::vector<RewardConfig> rewards{{.itemId = 3, .rewardCount = 5},
                                      {.itemId = 21, .rewardCount = 1, .rewardTime = 3600},
                                      {.itemId = 1, .rewardCount = 2},
                                      {.itemId = 22, .rewardCount = 1},
                                      {.itemId = 2, .rewardCount = 500}};
    ReturnRewardAlert::SortRewards(rewards);
    std::vector<int> ids;
    for (const RewardConfig& reward : rewards) ids.push_back(reward.itemId);
    EXPECT_EQ(ids, (std::vector<int>{2, 1, 21, 3, 22})) << "an untimed booster is one of the rest";
}

// Each absence stage has its row, and a row's rewards read as they are written: a reward string reads a duration only
// where its count is 0, so an hour written beside a count would be dropped and the player given one plain booster.
TEST(ReturnRewardTable, EachStageGivesWhatItsRowSays) {
    CfgFiles::LoadAll();
    for (const int stage : {1, 2, 3}) {
        const ReturnRewardVo* row = ReturnRewardCFG::getVo(stage);
        ASSERT_TRUE(row) << "stage " << stage;
        const RewardConfigSet rewards = RewardConfigSet::ParseStr(row->Back_rewards);
        EXPECT_GT(rewards.Count(), 0) << "stage " << stage;
        EXPECT_EQ(rewards.ToStr(), row->Back_rewards) << "stage " << stage;
    }
}
