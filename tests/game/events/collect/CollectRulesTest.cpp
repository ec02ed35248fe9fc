// The collect events' stages: items that finish a stage leave its chest pending for the home bar, several stages
// finished before the bar has flown them add up, the last stage ends the event, and a doubled level counts twice.
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "game/config/RewardTables.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gtest/gtest.h>

namespace {

constexpr ActivityType kRed = ActivityType::CollectRed;

ActivityData& Data() { return PlayerData::GetActivityData(); }

std::string Pending() {
    const ActivityRewards* pending = Data().activityRewards.Find(int(kRed));
    return pending ? pending->rewardStr : "";
}

class CollectRules : public testing::Test {
protected:
    CollectRules() {
        WallClock::Simulate(DateTime(2026, 3, 1, 12, 0).Stamp());
        PlayerServer::Init();
        // Three red stages of 10, 20 and 30 gloves, whose chests hold 100, 200 and 300 coins.
        for (int i = 0; i < 3; ++i)
            stages[i] = {.Id = i + 1,
                         .CollectType = 2,
                         .CollectNum = 10 * (i + 1),
                         .Reward = "2_" + std::to_string(100 * (i + 1))};
        ActivityMgr::collectRedRewards = {&stages[0], &stages[1], &stages[2]};
        Data().SetActivityState(kRed, 1);
        Data().SetActivityEndTime(kRed, DateTime(2026, 3, 8, 8, 0).Stamp());
        ActivityMgr::InitCollectActivity();
    }

    static void Level(int gloves) { ActivityMgr::AddCollectActivityItems(CollectActivityType::R, gloves); }

    StageRewardVo stages[3];
};

}

TEST_F(CollectRules, StagesFinishedBeforeTheBarHasFlownThemAddUp) {
    Level(12);
    EXPECT_EQ(Pending(), "2_100");
    EXPECT_EQ(ActivityMgr::curCollectLevel, 1);
    EXPECT_EQ(ActivityMgr::curCollectNum, 2);
    Level(18);
    EXPECT_EQ(Pending(), "2_100|2_200") << "the first stage's chest is kept";
    EXPECT_EQ(Data().CollectActivityLv, 2);

    const int coins = PlayerData::GoldCoin();
    EXPECT_TRUE(Data().AddSaveRewards(kRed));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 300);
    EXPECT_FALSE(Data().AddSaveRewards(kRed)) << "granted once";
}

TEST_F(CollectRules, OneLevelThatCrossesTwoGoalsLeavesBothChests) {
    Level(31);
    EXPECT_EQ(Pending(), "2_100|2_200");
    EXPECT_EQ(ActivityMgr::curCollectLevel, 2);
    EXPECT_EQ(ActivityMgr::curCollectNum, 1);
    EXPECT_EQ(ActivityMgr::lastCollectLevel, 0);
}

TEST_F(CollectRules, TheLastStageEndsTheEventAndTheSurplusIsNotCounted) {
    Level(30);
    Data().AddSaveRewards(kRed);
    Level(45);
    EXPECT_EQ(Pending(), "2_300");
    EXPECT_EQ(Data().CollectActivityLv, 3);
    EXPECT_EQ(Data().GetActivityInfo(kRed).State, 2);
    Level(10);
    EXPECT_EQ(Pending(), "2_300") << "a finished event takes nothing more";
}

TEST_F(CollectRules, ADoubledLevelCountsTwiceButRemembersWhatItCollected) {
    ActivityMgr::isDoubleReward = true;
    Level(6);
    EXPECT_EQ(ActivityMgr::levelCollectNum, 6);
    EXPECT_EQ(ActivityMgr::curCollectLevel, 1);
    EXPECT_EQ(ActivityMgr::curCollectNum, 2);
    // The saved pair survives a restart of the run.
    PlayerServer::Init();
    EXPECT_EQ(PlayerData::GetActivityData().CollectActivityLv, 1);
    EXPECT_EQ(PlayerData::GetActivityData().CollectActivityNum, 2);
    EXPECT_EQ(PlayerData::GetActivityData().activityRewards.Find(int(kRed))->rewardStr, "2_100");
}
