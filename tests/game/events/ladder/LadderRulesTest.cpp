// The ladder tournament: the tier arithmetic of the reward table, the week's record as a week begins and items come,
// the week's open, end and close check, and the players shown in each tier.
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/profile/ProfileItemData.h"
#include "game/social/TeamRecords.h"

#include <gmock/gmock.h>

namespace {

constexpr ActivityType kLadder = ActivityType::LadderTournament;

int64_t At(int month, int day, int hour, int minute = 0) { return DateTime(2026, month, day, hour, minute).Stamp(); }

LadderData& Ladder() { return PlayerData::GetLadderData(); }
ActivityData& Events() { return PlayerData::GetActivityData(); }

// Tier rows of rising Score, 10 apart, the last one 40 past the one before it; rank rows of both boards.
void FillTable(int tierRows = 26) {
    LadderRewardCFG::items.clear();
    for (int i = 0; i < tierRows; ++i) {
        const int score = i + 1 < tierRows ? 10 * (i + 1) : 10 * i + 40;
        LadderRewardCFG::items[std::to_string(i + 1)] = {
            .ID = i + 1, .Score = score, .Type = 0, .Idx = i + 1, .Reward = "2_" + std::to_string(10 * (i + 1))};
    }
    int id = 100;
    for (int idx : {10, 1, 3}) LadderRewardCFG::items[std::to_string(++id)] = {.ID = id, .Type = 101, .Idx = idx};
    for (int idx : {20, 1}) LadderRewardCFG::items[std::to_string(++id)] = {.ID = id, .Type = 102, .Idx = idx};
    LadderRewardCFG::items["999"] = {.ID = 999, .Type = 150, .Idx = 1};
}

class LadderRules : public testing::Test {
protected:
    LadderRules() {
        WallClock::Simulate(At(6, 10, 12)); // a Wednesday
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(60);
        FillTable();
        ActivityListCFG::items["77"] = {
            .Id = 77, .StartType = "6", .StartLevel = 45, .StartTime = "1", .EndTime = "1", .ActivityType = 77};
        GameMgr::HadDownloadedActivityList.push_back(int(kLadder));
        ActivityMgr::Init();
    }

    static void OpenWeek(int64_t end) {
        Events().SetActivityState(kLadder, ActivityInfo::kOpen);
        Events().SetActivityEndTime(kLadder, end);
        Events().SaveData();
    }
};

}

TEST_F(LadderRules, ATotalLiftsThePlayerOutOfEachTierAtItsRowsScore) {
    const std::vector<std::pair<int, int>> cases = {{0, 1},    {9, 1},    {10, 2},   {19, 2}, {20, 3},
                                                    {249, 25}, {250, 26}, {999, 26}, {-5, 1}};
    for (const auto& [count, tier] : cases) EXPECT_EQ(ActivityMgr::GetLadderTierByItemCount(count), tier) << count;
    // The last row is no threshold: what lies past it is what a week at the top must gather to stay there.
    EXPECT_EQ(GameMgr::LadderKeepMaxTierCount, 40);
    EXPECT_EQ(ActivityMgr::GetLadderTierReward(1)->ID, 1);
    EXPECT_EQ(ActivityMgr::GetLadderTierReward(0)->ID, 1);
    EXPECT_EQ(ActivityMgr::GetLadderTierReward(26)->ID, 26);
    EXPECT_EQ(ActivityMgr::GetLadderTierReward(27), nullptr);
    // Rows of other types join no list.
    EXPECT_EQ(ActivityMgr::LadderTierRewards().size(), 26u);
    EXPECT_EQ(ActivityMgr::LadderGlobalRankRewards().size(), 3u);
}

TEST_F(LadderRules, RankRowsPayTheirPlacesUpToTheirIdx) {
    EXPECT_EQ(ActivityMgr::GetLadderRankReward(1, false)->Idx, 1);
    EXPECT_EQ(ActivityMgr::GetLadderRankReward(2, false)->Idx, 3);
    EXPECT_EQ(ActivityMgr::GetLadderRankReward(4, false)->Idx, 10);
    EXPECT_EQ(ActivityMgr::GetLadderRankReward(11, false), nullptr);
    EXPECT_EQ(ActivityMgr::GetLadderRankReward(20, true)->Idx, 20);
    EXPECT_EQ(ActivityMgr::GetLadderRankReward(21, true), nullptr);
}

TEST_F(LadderRules, LeaguesAndStarsOfATier) {
    const std::vector<std::array<int, 3>> cases = {{0, 0, 1},  {1, 0, 1},  {5, 0, 5},  {6, 1, 1},
                                                   {25, 4, 5}, {26, 5, 1}, {30, 5, 5}, {13, 2, 3}};
    for (const auto& [tier, league, stars] : cases) {
        EXPECT_EQ(ActivityMgr::GetLadderTierIdxById(tier), league) << tier;
        EXPECT_EQ(ActivityMgr::GetLadderTierStarById(tier), stars) << tier;
    }
}

TEST_F(LadderRules, TheKeepCountStaysWhenTheLastTwoRowsAgree) {
    FillTable();
    LadderRewardCFG::items["26"].Score = LadderRewardCFG::items["25"].Score;
    GameMgr::LadderKeepMaxTierCount = 100;
    ActivityMgr::InitLadderTournamentRewards(false);
    EXPECT_EQ(GameMgr::LadderKeepMaxTierCount, 100);
}

TEST_F(LadderRules, ANewWeekStartsAtTheBaseOfTheTierHeld) {
    struct Case {
        int tier, weekItems, startTier, base;
    };
    // The table keeps the top tier for 40 items a week.
    for (const Case& c : std::vector<Case>{{1, 30, 1, 0}, {7, 0, 7, 60}, {26, 40, 26, 250}, {26, 39, 25, 240}}) {
        Ladder().LadderTierId = c.tier;
        Ladder().LadderItemCount = c.weekItems;
        Ladder().Init(true, At(6, 15, 8));
        EXPECT_EQ(Ladder().LadderTierId, c.startTier) << c.tier;
        EXPECT_EQ(Ladder().LadderLastTierId, c.tier);
        EXPECT_EQ(Ladder().LadderLastItemCount, c.base) << c.tier;
        EXPECT_EQ(Ladder().LadderItemCount, 0);
        EXPECT_EQ(Ladder().LadderLastShowTierId, c.startTier);
        // The week's first total stands exactly at the threshold of the tier held.
        EXPECT_EQ(ActivityMgr::GetLadderTierByItemCount(), c.startTier);
    }
    EXPECT_EQ(Ladder().LadderEndTime, At(6, 15, 8));
}

TEST_F(LadderRules, AWeekTooShortAtTheTopSwapsAWornTierBadgeForTier25s) {
    PlayerData::GetProfileData().AddProfileItem(3646);
    PlayerData::SetBadgeId(3646);
    static int changes = 0;
    ObserverMgr::addObserver("PlayerAvatar_Change", [] { ++changes; });
    Ladder().LadderTierId = 26;
    Ladder().LadderItemCount = 39;
    Ladder().Init(true, At(6, 15, 8));
    EXPECT_EQ(PlayerData::BadgeId(), 3645);
    EXPECT_TRUE(PlayerData::GetProfileData().Contains(3645));
    EXPECT_FALSE(PlayerData::GetProfileData().Contains(3646));
    EXPECT_GE(changes, 1);
}

TEST_F(LadderRules, ItemsCountOnlyWhileTheWeekRuns) {
    OpenWeek(At(6, 15, 8));
    Ladder().Init(true, At(6, 15, 8));
    for (int i = 0; i < 9; ++i) Ladder().AddLadderItemCount();
    EXPECT_EQ(Ladder().LadderTierId, 1);
    Ladder().AddLadderItemCount();
    EXPECT_EQ(Ladder().LadderTierId, 2);
    EXPECT_EQ(ActivityMgr::LadderAddNum, 1);
    // The console's count crosses two thresholds at once.
    Ladder().AddLadderItemCount_Debug(25);
    EXPECT_EQ(Ladder().LadderItemCount, 35);
    EXPECT_EQ(Ladder().LadderTierId, 4);

    TimeU::TravelTo(At(6, 15, 8) + 1);
    Ladder().AddLadderItemCount();
    Ladder().AddLadderItemCount_Debug(10);
    EXPECT_EQ(Ladder().LadderItemCount, 35);
    Events().SetActivityState(kLadder, ActivityInfo::kClosed);
    TimeU::TravelTo(At(6, 11, 8));
    Ladder().AddLadderItemCount();
    EXPECT_EQ(Ladder().LadderItemCount, 35);
}

TEST_F(LadderRules, AFreshRecordAndAResetRecord) {
    const LadderData fresh;
    EXPECT_EQ(fresh.LadderTierId, 1);
    EXPECT_EQ(fresh.LadderRegionId, -1);
    EXPECT_EQ(fresh.LadderLastRegionId, -1);
    EXPECT_EQ(fresh.LadderClaimRewardIdx, -1);
    Ladder().LadderRegionId = 3;
    Ladder().LadderTierId = 9;
    Ladder().LadderClaimRewardIdx = 8;
    Ladder().Reset();
    EXPECT_EQ(Ladder().LadderTierId, 1);
    EXPECT_EQ(Ladder().LadderLastTierId, 0);
    // Not -1: the first look at the ladder does not pay the tier-1 badge again.
    EXPECT_EQ(Ladder().LadderClaimRewardIdx, 0);
    EXPECT_EQ(Ladder().LadderRegionId, 3);
}

TEST_F(LadderRules, AWeekOpensEndsWaitsForTheClaimAndTheNextOpensInTheSameCall) {
    PlayerData::SetRemoteCountryCode(3);
    ActivityMgr::CheckLadderTournamentActivity(false);
    ASSERT_EQ(Events().GetActivityInfo(kLadder).State, ActivityInfo::kOpen);
    const int64_t end = Events().GetActivityInfo(kLadder).EndTime;
    EXPECT_EQ(end, At(6, 15, 8));
    EXPECT_EQ(Ladder().LadderEndTime, end);
    EXPECT_EQ(Ladder().LadderRegionId, 3);
    EXPECT_EQ(ActivityMgr::LadderLocalRank, -99);

    Ladder().AddLadderItemCount_Debug(12);
    ActivityMgr::LadderLocalRank = 4;
    TimeU::TravelTo(end + 60'000);
    ActivityMgr::CheckLadderTournamentActivity(false);
    EXPECT_EQ(Events().GetActivityInfo(kLadder).State, ActivityInfo::kFinished);
    EXPECT_EQ(Ladder().LadderItemCount, 12);

    ActivityMgr::CheckLadderTournamentActivity(true);
    EXPECT_EQ(Ladder().LadderLastRegionId, 3);
    EXPECT_EQ(Events().GetActivityInfo(kLadder).State, ActivityInfo::kOpen);
    EXPECT_EQ(Events().GetActivityInfo(kLadder).EndTime, At(6, 22, 8));
    EXPECT_EQ(Ladder().LadderItemCount, 0);
    EXPECT_EQ(Ladder().LadderTierId, 2);
    EXPECT_EQ(Ladder().LadderLastItemCount, 10);
    EXPECT_EQ(ActivityMgr::LadderLocalRank, -99);
}

// The weeks run Monday 08:00 to Monday 08:00 (8, 15 and 22 June). Each road plays its launches, the week's end
// window claimed where it shows, and wins items after some of them; at each true moment the week stands as on the
// honest road that plays only those: a launch into the next week and back finds the week the player was in with its
// items, so the items of the true days after it reach the tier they reach there; a launch set back into the week
// before and forward again finds the running week with the items of its true days. Items won ahead come back to the
// week they were won in when the clock truly opens it.
TEST_F(LadderRules, AWeekMetAheadOrAgainGoesOnAsOnTheHonestRoad) {
    struct Step {
        int64_t at;
        bool honest = true;
        int won = 0; // items won after the launch
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int wonAhead = 0; // of those, won at the wrong launch, in the week that ends then
        int64_t aheadEnd = 0;
    };
    const int64_t nextEnd = At(6, 22, 8);
    const Case cases[] = {
        {"into the next week and back",
         {{At(6, 10, 12), true, 12},
          {At(6, 17, 12), false},
          {At(6, 10, 13), true, 8},
          {At(6, 15, 12)},
          {At(6, 17, 13), true, 1},
          {At(6, 22, 12)}}},
        {"into the next week, items won there, and back",
         {{At(6, 10, 12), true, 12},
          {At(6, 17, 12), false, 5},
          {At(6, 10, 13), true, 8},
          {At(6, 15, 12)},
          {At(6, 17, 13), true, 1},
          {At(6, 22, 12)}},
         5,
         nextEnd},
        {"set back into the week before and forward",
         {{At(6, 10, 12), true, 12},
          {At(6, 15, 12), true, 5},
          {At(6, 10, 13), false},
          {At(6, 15, 13), true, 8},
          {At(6, 22, 12)}}},
    };
    struct Week {
        int64_t end;
        int items, base, tier;
    };
    const auto play = [](const std::vector<Step>& steps, bool turned) {
        PlayerData::SetSettledRuns({});
        PlayerData::SetOpeningsKept({});
        Ladder() = {};
        Events().activityInfos[int(kLadder)] = {.Id = int(kLadder)};
        std::vector<Week> weeks;
        for (const Step& step : steps) {
            if (!step.honest && !turned) continue;
            TimeU::TravelTo(step.at);
            EndRunsAheadOfTheClock(Events());
            ActivityMgr::CheckLadderTournamentActivity(false);
            if (Events().GetActivityInfo(kLadder).State == ActivityInfo::kFinished)
                ActivityMgr::CheckLadderTournamentActivity(true);
            if (step.won > 0) Ladder().AddLadderItemCount_Debug(step.won);
            if (step.honest)
                weeks.push_back({Events().GetActivityInfo(kLadder).EndTime, Ladder().LadderItemCount,
                                 Ladder().LadderLastItemCount, Ladder().LadderTierId});
        }
        return weeks;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Step> honestSteps = c.steps;
        for (Step& step : honestSteps)
            if (!step.honest) step.won = 0;
        std::vector<Week> honest = play(honestSteps, false);
        for (Week& week : honest)
            if (week.end == c.aheadEnd) {
                week.items += c.wonAhead;
                week.tier = ActivityMgr::GetLadderTierByItemCount(week.items + week.base);
            }
        const std::vector<Week> turned = play(c.steps, true);
        ASSERT_EQ(turned.size(), honest.size());
        for (size_t i = 0; i < honest.size(); ++i) {
            EXPECT_EQ(turned[i].end, honest[i].end) << "at true moment " << i;
            EXPECT_EQ(turned[i].items, honest[i].items) << "at true moment " << i;
            EXPECT_EQ(turned[i].base, honest[i].base) << "at true moment " << i;
            EXPECT_EQ(turned[i].tier, honest[i].tier) << "at true moment " << i;
        }
    }
}

TEST_F(LadderRules, BelowTheStartLevelNoWeekOpens) {
    PlayerData::SetMaxUnlockLevelId(30);
    ActivityMgr::CheckLadderTournamentActivity(false);
    EXPECT_EQ(Events().GetActivityInfo(kLadder).State, ActivityInfo::kClosed);
    EXPECT_EQ(Ladder().LadderEndTime, 0);
}

TEST_F(LadderRules, MadeUpTierCountsAreAlikeOnEveryDeviceAndGrowByDay) {
    EXPECT_EQ(ActivityMgr::LadderMadeUpPlayerCount(3, 20), ActivityMgr::LadderMadeUpPlayerCount(3, 20));
    // Tier 1 starts near its base of 50,000 and grows about 20,000 a day; the top tiers start empty.
    const int first = ActivityMgr::LadderMadeUpPlayerCount(1, 0);
    EXPECT_GE(first, 47'500);
    EXPECT_LE(first, 52'500);
    EXPECT_EQ(ActivityMgr::LadderMadeUpPlayerCount(6, 0), 0);
    const int later = ActivityMgr::LadderMadeUpPlayerCount(26, 30);
    EXPECT_GE(later, 270);
    EXPECT_LE(later, 330);
    EXPECT_NE(ActivityMgr::LadderMadeUpPlayerCount(4, 20), ActivityMgr::LadderMadeUpPlayerCount(5, 20));
}

// Every device must reach the same count from the same day: the seed is mixed in 32-bit integers, the first draw
// spreads the base, each day's draw the increase (the smaller one past the cap), all in doubles, cut toward zero.
TEST(LadderMadeUpCounts, FollowTheSeededDrawsOfTheirTierAndDay) {
    struct Case {
        int tier, day;
        int base, dailyInc, cap, capInc;
        double baseFloat;
    };
    for (const Case& c : {Case{1, 0, 50000, 20000, 5000000, 1000, 0.05}, Case{4, 13, 10000, 14000, 3250000, 800, 0.05},
                          Case{25, 180, 0, 50, 10000, 20, 0}, Case{26, 700, 0, 10, 3000, 10, 0}}) {
        SeededRandom draws((c.tier * 65595) ^ (c.day * 40503) ^ 19553);
        double x = (c.baseFloat * (2 * draws.NextDouble() - 1) + 1) * c.base;
        for (int d = 1; d <= c.day; ++d) {
            const double spread = 2 * draws.NextDouble() - 1;
            x += x >= c.cap ? (0.1 * spread + 1) * c.capInc : (0.1 * spread + 1) * c.dailyInc;
        }
        EXPECT_EQ(ActivityMgr::LadderMadeUpPlayerCount(c.tier, c.day), int32_t(x)) << c.tier << " on day " << c.day;
    }
    // Past its cap the top tier grows by its small step: 3000 after 300 days, then about 10 a day.
    EXPECT_NEAR(ActivityMgr::LadderMadeUpPlayerCount(26, 700), 3000 + 400 * 10, 100);
}

TEST_F(LadderRules, TheFirstTwoWeeksShowWhatTheBoardsKnowUpToTheirHighestTier) {
    const auto row = [](const char* id, int tier) {
        LadderRankData data;
        data.id = id;
        data.tierId = tier;
        return data;
    };
    TimeU::TravelTo(At(8, 26, 12) + 3 * ActivityMgr::LADDER_PLAYER_DAY_MS);
    EXPECT_EQ(ActivityMgr::GetLadderTierPlayerCount(1), 0);

    ActivityMgr::SetLadderRankTierCounts(true, {row("a", 4), row("b", 4), row("c", 2), row("", 9), row("d", 27)});
    // A player on both boards counts once, with the world board's tier.
    ActivityMgr::SetLadderRankTierCounts(false, {row("a", 5), row("e", 4), row("a", 6)});
    EXPECT_EQ(ActivityMgr::GetLadderTierPlayerCount(4), 3);
    EXPECT_EQ(ActivityMgr::GetLadderTierPlayerCount(5), 0);
    EXPECT_EQ(ActivityMgr::GetLadderTierPlayerCount(26), 0);
    EXPECT_EQ(ActivityMgr::GetLadderTierPlayerCount(2), ActivityMgr::LadderMadeUpPlayerCount(2, 3));
    EXPECT_EQ(ActivityMgr::GetLadderTierPlayerCount(0), ActivityMgr::LadderMadeUpPlayerCount(1, 3));

    // From day 14 the counts are made up alone.
    TimeU::TravelTo(At(9, 9, 12));
    for (int tier : {4, 5, 26})
        EXPECT_EQ(ActivityMgr::GetLadderTierPlayerCount(tier), ActivityMgr::LadderMadeUpPlayerCount(tier, 14));
}
