// The level pass in the live-event manager: it opens past the levels of the last pass and ends with the next release;
// its levels come from pools of the released levels 1001 and up, by their last digit, alike for every player.
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "game/config/CfgFiles.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/LevelTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/GameMgr.h"
#include "game/core/RandomU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

int64_t At(int day, int hour) { return DateTime(2027, 3, day, hour).Stamp(); }

ActivityData& Events() { return PlayerData::GetActivityData(); }
ActivityInfo Pass() { return Events().GetActivityInfo(ActivityType::LevelPass2); }
LevelPassData& Record() { return PlayerData::GetLevelPassData(); }

class LevelPassRules : public testing::Test {
protected:
    LevelPassRules() {
        WallClock::Simulate(At(2, 9)); // a Tuesday
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(1201);
        GameMgr::local_maxLevelId = 1200;
        ActivityListCFG::items["64"] = {.Id = 64, .StartType = "0", .StartLevel = 60, .ActivityType = 64};
        for (const auto& [rank, keys] : std::vector<std::pair<int, int>>{{1, 5}, {6, 30}, {12, 80}, {13, 100}})
            LevelPassRewardCFG::items[std::to_string(rank)] = {
                .ID = rank, .Type = 3, .Rank = rank, .Reward = "2_10", .CollectNum = keys};
        LevelPassRewardCFG::items["50"] = {.ID = 50, .Type = 1, .Rank = 1, .Reward = "2_500"};
        LevelPassRewardCFG::items["51"] = {.ID = 51, .Type = 2, .Rank = 1, .Reward = "2_400"};
        ElementalGuidanceCFG::items["1"] = {.LV = 1003};
        GameMgr::nextMaxLvData = MaxLvData{.MaxLevel = 1400, .OpenTime = "2027-03-20 08:00:00"};
        GameMgr::HadDownloadedActivityList = {64};
        ActivityMgr::Init();
    }
};

}

TEST_F(LevelPassRules, KeysGiveTheTierAndTheCollectStep) {
    for (const auto& [keys, tier, step] :
         std::vector<std::tuple<int, int, int>>{{4, 0, -1}, {29, 0, 0}, {30, 1, 1}, {79, 1, 1}, {80, 2, 2}}) {
        EXPECT_EQ(ActivityMgr::GetLevelPassLv(keys), tier) << keys;
        EXPECT_EQ(ActivityMgr::GetLevelPassCollectLv(keys), step) << keys;
    }
    EXPECT_EQ(ActivityMgr::GetLevelPassCollectNum(3), 80);
    EXPECT_EQ(ActivityMgr::GetLevelPassCollectNum(5), 0);
    EXPECT_EQ(ActivityMgr::LevelPassRankRewards().at(0)->Reward, "2_500");
    Record().GroupId = 1;
    EXPECT_EQ(ActivityMgr::LevelPassRankRewards().at(0)->Reward, "2_400");
}

// A pass level stands for a released level with its last digit; multiples of 100 and levels that bring in a new
// element never come from the general pools, and one pass's end gives everyone the same order.
TEST_F(LevelPassRules, PassLevelsComeFromTheirPoolsInOneOrderForOnePass) {
    Events().OpenActivity(ActivityType::LevelPass2, At(20, 8));
    std::vector<int> played;
    std::set<int> seen;
    for (int passLevel = 1; passLevel <= 60; ++passLevel) {
        const int level = ActivityMgr::GetLevelPassLevel2(passLevel);
        ASSERT_GE(level, 1001) << passLevel;
        ASSERT_LT(level, 1200) << passLevel;
        EXPECT_NE(level % 100, 0) << passLevel;
        const int digit = passLevel % 10;
        if (digit == 5 || digit == 9 || digit == 0)
            EXPECT_EQ(level % 10, digit) << passLevel;
        else
            EXPECT_TRUE(level % 10 != 5 && level % 10 != 9 && level % 10 != 0 && level != 1003) << passLevel;
        played.push_back(level);
        seen.insert(level);
    }
    EXPECT_EQ(seen.size(), played.size()) << "no level twice before a pool wraps";
    ActivityMgr::InitLevelPassData2(true);
    for (int passLevel = 1; passLevel <= 60; ++passLevel)
        EXPECT_EQ(ActivityMgr::GetLevelPassLevel2(passLevel), played.at(size_t(passLevel - 1))) << passLevel;
}

// Home asks for the pass's next level more than once (the start button, its refresh, the pre-level window, a retry
// after a loss): a pass level is the same level however often it is asked, also where its pool has gone round and
// starts again in another order. The other orders live in memory only: a restart past a pool's first round runs the
// pool in the pass's start order again, from the round the player has reached.
TEST_F(LevelPassRules, APassLevelStaysItsLevelHoweverOftenItIsAskedForAfterItsPoolWrapsToo) {
    Events().OpenActivity(ActivityType::LevelPass2, At(20, 8));
    constexpr int kPassLevels = 600; // each pool goes round more than once
    std::vector<int> once;
    for (int passLevel = 1; passLevel <= kPassLevels; ++passLevel)
        once.push_back(ActivityMgr::GetLevelPassLevel2(passLevel));
    // Each pool's second time round comes in another order than its first.
    EXPECT_NE(std::vector(once.begin() + 190, once.begin() + 380), std::vector(once.begin(), once.begin() + 190));

    ActivityMgr::InitLevelPassData2(true);
    for (int passLevel = 1; passLevel <= kPassLevels; ++passLevel) {
        const int level = ActivityMgr::GetLevelPassLevel2(passLevel);
        EXPECT_EQ(level, once.at(size_t(passLevel - 1))) << passLevel;
        EXPECT_EQ(ActivityMgr::GetLevelPassLevel2(passLevel), level) << "asked again: " << passLevel;
        EXPECT_EQ(ActivityMgr::GetLevelPassLevel2(passLevel), level) << "asked a third time: " << passLevel;
    }
    // Every round is the whole pool, so the levels of a digit over the pass are its pool.
    std::map<int, size_t> poolSize; // by the pass level's last digit
    for (int digit = 0; digit < 10; ++digit) {
        std::set<int> pool;
        for (int passLevel = digit == 0 ? 10 : digit; passLevel <= kPassLevels; passLevel += 10)
            pool.insert(once.at(size_t(passLevel - 1)));
        poolSize[digit] = pool.size();
    }
    // A restart at pass level 400, past each pool's first round: the round it is in plays in the start order, the next
    // one another order again, and each stays its level when asked again.
    ActivityMgr::InitLevelPassData2(true);
    constexpr int kResumedAt = 400;
    std::vector<int> nextRound, startOrder;
    for (int passLevel = kResumedAt; passLevel <= kPassLevels; ++passLevel) {
        const int level = ActivityMgr::GetLevelPassLevel2(passLevel);
        EXPECT_EQ(ActivityMgr::GetLevelPassLevel2(passLevel), level) << "asked again after the restart: " << passLevel;
        const size_t size = poolSize.at(passLevel % 10);
        const size_t draw = size_t(passLevel / 10), index = draw % size;
        ASSERT_GE(draw / size, 1u) << passLevel;
        if (draw / size == size_t(kResumedAt / 10) / size) {
            const int atStart = int(index) * 10 + passLevel % 10; // the pass level of the first round at that index
            if (atStart >= 1) EXPECT_EQ(level, once.at(size_t(atStart - 1))) << "resumed: " << passLevel;
        } else if (const int atStart = int(index) * 10 + passLevel % 10; atStart >= 1) {
            nextRound.push_back(level);
            startOrder.push_back(once.at(size_t(atStart - 1)));
        }
    }
    EXPECT_FALSE(nextRound.empty());
    EXPECT_NE(nextRound, startOrder) << "the round after the resumed one comes in another order";
}

// The pass ends when the next release opens; closed after the end has been shown, it opens again only once levels
// beyond those of the closed pass are unlocked.
TEST_F(LevelPassRules, APassOpensOnNewLevelsEndsWithTheReleaseAndBanksItsKeys) {
    ActivityMgr::CheckLevelPassActivity2(false);
    ASSERT_EQ(Pass().State, 1);
    EXPECT_EQ(Pass().EndTime, At(20, 8));
    EXPECT_EQ(Record().LastKeyCount, 0);
    EXPECT_FALSE(GameMgr::IsInLevelPass);
    EXPECT_EQ(ActivityMgr::LevelPassEnterScene(), 2);
    EXPECT_EQ(ActivityMgr::LevelPassEnterScene(), 3);
    EXPECT_TRUE(GameMgr::IsEnterLevelPass);
    Record().SetLevelPassKeyCount(85, true);
    Record().RankId = "2027079/0/1/4";
    ActivityMgr::CheckLevelPassState();
    EXPECT_EQ(Pass().State, 5) << "the stage follows the keys";

    WallClock::Simulate(At(21, 9));
    ActivityMgr::CheckLevelPassActivity2(false);
    EXPECT_EQ(Pass().State, 5) << "an ended pass waits for its window";
    ActivityMgr::CheckLevelPassActivity2(true);
    EXPECT_EQ(Pass().State, 0);
    EXPECT_EQ(Record().TotalKeyCount, 85);
    EXPECT_EQ(Record().KeyCount, 0);
    EXPECT_EQ(Record().HighestKeyCount, 85);
    EXPECT_TRUE(Record().RankId.empty());
    EXPECT_EQ(Record().LastLevelId, 1201);

    GameMgr::nextMaxLvData = MaxLvData{.MaxLevel = 1600, .OpenTime = "2027-04-20 08:00:00"};
    ActivityMgr::CheckLevelPassActivity2(false);
    EXPECT_EQ(Pass().State, 0) << "no level unlocked since the last pass";
    PlayerData::SetMaxUnlockLevelId(1202);
    ActivityMgr::CheckLevelPassActivity2(false);
    EXPECT_EQ(Pass().State, 1);
}

TEST_F(LevelPassRules, AReleaseAlreadyOpenClosesThePassInTheSameCheck) {
    GameMgr::nextMaxLvData = MaxLvData{.MaxLevel = 1400, .OpenTime = "2027-03-01 08:00:00"};
    ActivityMgr::CheckLevelPassActivity2(false);
    EXPECT_EQ(Pass().State, 0);
    EXPECT_EQ(Pass().EndTime, -1);
}

// With no next release known and the current one long open, the pass runs to the event list's end instead of
// closing as it opens.
TEST_F(LevelPassRules, AStaleReleaseLeavesThePassTheEventListsEnd) {
    GameMgr::nextMaxLvData.reset();
    GameMgr::curMaxLvData = MaxLvData{.MaxLevel = 1200, .OpenTime = "2025-01-01 08:00:00"};
    ActivityListCFG::items["64"].StartType = "6";
    ActivityListCFG::items["64"].StartTime = "2";
    ActivityListCFG::items["64"].EndTime = "6";
    ActivityMgr::CheckLevelPassActivity2(false);
    EXPECT_EQ(Pass().State, 1);
    EXPECT_EQ(Pass().EndTime, At(6, 8));
    EXPECT_GE(ActivityMgr::GetLevelPassLevel2(1), 1001);
}

TEST_F(LevelPassRules, TheThreeBoxRowsAreCachedByIndex) {
    QuillpeakCFG::items["2"] = {.Id = 2, .Reward = "2_50"};
    EXPECT_EQ(ActivityMgr::GetQuillpeakVo(0), nullptr);
    ASSERT_NE(ActivityMgr::GetQuillpeakVo(1), nullptr);
    EXPECT_EQ(ActivityMgr::GetQuillpeakVo(1)->Reward, "2_50");
    EXPECT_EQ(ActivityMgr::GetQuillpeakVo(3), nullptr);
}

// The earlier pass draws its seeds as it opens and whenever a list ends its cycle, which can be as a pass level is
// looked up for its start: the boards' stream must be left where it was, and the seeds must still differ by moment.
TEST_F(LevelPassRules, TheEarlierPassDrawsItsSeedsWithoutTheBoardsStream) {
    ActivityListCFG::items["28"] = {.Id = 28, .StartType = "0", .StartLevel = 1, .Parameter = "1", .ActivityType = 28};
    const SeededRandom before = RandomU::random();
    std::set<std::pair<int, int>> drawn;
    for (int run = 0; run < 6; ++run) {
        WallClock::Simulate(At(3, 9) + run * 61'000);
        Events().SetActivityState(ActivityType::LevelPass, 0);
        ActivityMgr::CheckLevelPassActivity();
        const int hard = Events().levelPassRandomSeed1, superHard = Events().levelPassRandomSeed2;
        EXPECT_TRUE(hard >= 1 && hard <= 32'766 && superHard >= 1 && superHard <= 32'766) << hard << " " << superHard;
        EXPECT_NE(hard, superHard) << "both lists shuffled alike";
        drawn.insert({hard, superHard});
    }
    EXPECT_GT(drawn.size(), 1u) << "every moment drew the same seeds";

    ActivityMgr::SetLevelPassActivityData();
    const int superHard = Events().levelPassRandomSeed2;
    for (int index = 0; index < 1000 && Events().levelPassRandomSeed2 == superHard; ++index)
        ASSERT_GE(ActivityMgr::GetLevelPassLevel(index), 1) << index;
    EXPECT_NE(Events().levelPassRandomSeed2, superHard) << "the super-hard list never ended its cycle";
    SeededRandom after = RandomU::random();
    EXPECT_EQ(SeededRandom(before).Next(), after.Next()) << "a seed was taken from the boards' stream";
}

// The earlier pass's window asks for the step's level at each tap of its play button, and once more for the step's
// analytics when a box is granted: a step that ends a list's cycle is the same level however often it is asked, and
// begins the list's next cycle once.
TEST_F(LevelPassRules, TheEarlierPassStepThatEndsACycleStaysItsLevelWhenAskedAgain) {
    ActivityListCFG::items["28"] = {.Id = 28, .StartType = "0", .StartLevel = 1, .Parameter = "1", .ActivityType = 28};
    ActivityMgr::SetLevelPassActivityData();
    // 120 super-hard levels (ending in 9) below 1200: every fifth step is one, so step 600 ends their first cycle.
    for (const int index : {599, 1199}) {
        const int level = ActivityMgr::GetLevelPassLevel(index);
        const int seed = Events().levelPassRandomSeed2;
        EXPECT_EQ(level % 10, 9) << index;
        EXPECT_EQ(ActivityMgr::GetLevelPassLevel(index), level) << "a retry of step " << index + 1;
        EXPECT_EQ(ActivityMgr::GetLevelPassLevel(index), level) << "the box's analytics of step " << index + 1;
        EXPECT_EQ(Events().levelPassRandomSeed2, seed) << "the next cycle began again at step " << index + 1;
        EXPECT_EQ(ActivityMgr::GetLevelPassLevel(index + 5) % 10, 9) << "the next cycle runs on";
    }
}

// The shipped row: from Tuesday 08:00 to Saturday 08:00 UTC, to a player past every released level, ending with the
// week's window. A player still on the released levels never has it open: its start window, its button and its end
// are all reached from the last released level, so a pass opened at level 60 would stand ended and unseen.
TEST(LevelPassShippedRow, OpensFromTuesdayMorningToSaturdayMorningPastTheReleasedLevels) {
    CfgFiles::LoadAll();
    PlayerServer::Init();
    GameMgr::curMaxLvData = MaxLvData{.MaxLevel = 1200, .OpenTime = "2025-01-01 08:00:00"};
    const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::LevelPass2));
    ASSERT_TRUE(row);
    struct Case {
        int day, hour, minute, level;
        bool opens;
    };
    // March 2027: the 8th is a Monday.
    for (const Case c : std::vector<Case>{{8, 12, 0, 1201, false},
                                          {9, 7, 59, 1201, false},
                                          {9, 8, 0, 1201, true},
                                          {9, 12, 0, 60, false},
                                          {9, 12, 0, 300, false},
                                          {9, 12, 0, 1200, false},
                                          {12, 23, 0, 1300, true},
                                          {13, 7, 59, 1201, true},
                                          {13, 8, 0, 1201, false},
                                          {14, 12, 0, 1201, false},
                                          {16, 9, 0, 1201, true}}) {
        WallClock::Simulate(DateTime(2027, 3, c.day, c.hour, c.minute).Stamp());
        PlayerData::SetMaxUnlockLevelId(c.level);
        int64_t end = -1;
        EXPECT_EQ(ActivityMgr::CheckActivityOpen(*row, true, end), c.opens)
            << "March " << c.day << " " << c.hour << ":" << c.minute << " at level " << c.level;
        if (c.opens) EXPECT_EQ(end, DateTime(2027, 3, c.day < 14 ? 13 : 20, 8).Stamp());
    }
    GameMgr::curMaxLvData.reset();
}
