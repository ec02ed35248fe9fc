// The 24-hour rescue's rules: the ladder its table gives, the run's opening by its row and its end, the head start,
// the continue and the first big reward's cut, the rows a window presents, and the claims, each paid once across a
// second tap and a kill.
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/config/CfgFiles.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/rescue24/Rescue24Claims.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "tests/game/player/TwoCopies.h"

#include <gtest/gtest.h>

namespace {

constexpr ActivityType kRescue = ActivityType::Rescue24;
constexpr int64_t kHour = 3'600'000;

ActivityData& Events() { return PlayerData::GetActivityData(); }
ActivityInfo Info() { return Events().GetActivityInfo(kRescue); }
Rescue24Data& Record24() { return PlayerData::GetRescue24Data(); }

Rescue24Data Saved() {
    return Json::Read<Rescue24Data>(Prefs::GetString("kRescue24Data", "{}")).value_or(Rescue24Data{});
}

// Rows out of order, as a table may hold them: the ladder sorts them by count.
void Table() {
    Rescue24CFG::items.clear();
    const auto row = [](int id, int type, int count, const char* rewards) {
        Rescue24CFG::items.Add(std::to_string(id), {.Id = id, .Type = type, .Count = count, .Rewards = rewards});
    };
    row(1, 1, 3, "2_50");
    row(2, 2, 10, "1");
    row(3, 3, 0, "2_500|11_1");
    row(4, 1, 6, "2_60");
    row(5, 2, 20, "2");
    row(6, 1, 15, "2_70");
    row(7, 4, 0, "2_1000");
    row(8, 3, 0, "2_9999");
    row(9, 2, 30, "3");
    // Of two second big rewards the later is paid: it is the last of the file.
    row(10, 4, 0, "2_1000");
    ActivityMgr::InitRescue24Rewards(true);
}

class Rescue24Rules : public testing::Test {
protected:
    Rescue24Rules() {
        WallClock::Simulate(DateTime(2026, 3, 2, 12, 0).Stamp());
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(15);
        PlayerData::SetAbTestJoin(0);
        PlayerData::SetAbTestState(0);
        Table();
        ActivityListCFG::items["65"] = {
            .Id = 65, .StartType = "12", .StartLevel = 15, .Duration = 24, .StartTime = "15|60|150"};
        GameMgr::HadDownloadedActivityList.push_back(65);
        Events().SetActivityState(kRescue, 0);
        Events().SetActivityEndTime(kRescue, -1);
        Events().SetActivityOpenTimes(kRescue, 0);
        ActivityMgr::isDoubleReward = false;
    }

    static void Open() {
        ActivityMgr::CheckRescue24Open();
        ASSERT_EQ(Info().State, 1);
    }

    // The window's first opening acknowledges what the count has reached.
    static void Reach(int count) {
        Record24().SetRescue24ItemCount(count);
        if (Record24().Rescue24RewardId < 0) Record24().SetRescue24RewardId(0);
        ActivityMgr::UpdateRescue24Rewards();
    }
};

}

TEST_F(Rescue24Rules, TheLadderTakesTheRowsByCountTheFirstBigRewardTheLastSecondOneAndTheThreeStoryRows) {
    const auto& rows = ActivityMgr::Rescue24RewardList();
    std::vector<int> ids;
    for (const Rescue24Vo* row : rows) ids.push_back(row->Id);
    EXPECT_EQ(ids, (std::vector<int>{1, 4, 2, 6, 5, 9}));
    EXPECT_EQ(ActivityMgr::Rescue24BigReward()->Id, 3);
    EXPECT_EQ(ActivityMgr::Rescue24BigReward2()->Id, 10);
    EXPECT_EQ(ActivityMgr::Rescue24ItemId1(), 2);
    EXPECT_EQ(ActivityMgr::Rescue24ItemId2(), 4);
    EXPECT_EQ(ActivityMgr::Rescue24ItemId3(), 5);
}

TEST_F(Rescue24Rules, ARunOpensByItsRowOncePerLevelStepForItsHoursFromAFreshRecord) {
    EXPECT_TRUE(ActivityHookTable::IsBuilt(kRescue));
    Record24().Rescue24ItemCount = 40;
    Record24().Rescue24RewardMask = 6;
    Open();
    EXPECT_EQ(Info().EndTime, TimeU::Now() + 24 * kHour);
    EXPECT_EQ(Saved().Rescue24RewardId, -1) << "the window's first opening is still to come";
    EXPECT_EQ(Saved().Rescue24ItemCount, 0);
    EXPECT_EQ(Saved().Rescue24RewardMask, 0);

    WallClock::Simulate(DateTime(2026, 3, 3, 12, 1).Stamp());
    ActivityMgr::CheckRescue24Open();
    EXPECT_EQ(Info().State, 1) << "the home screen's check never ends a run";
    ActivityMgr::CheckRescue24Activity(true);
    EXPECT_EQ(Info().State, 0);
    EXPECT_EQ(Info().EndTime, -1);
    PlayerData::SetMaxUnlockLevelId(30);
    ActivityMgr::CheckRescue24Open();
    EXPECT_EQ(Info().State, 0) << "level 15's run has been had";
    PlayerData::SetMaxUnlockLevelId(60);
    ActivityMgr::CheckRescue24Open();
    EXPECT_EQ(Info().State, 1);
}

TEST_F(Rescue24Rules, ARunEndsOnlyWhenAskedAfterItsEndAndKeepsTheLevelStartSnapshot) {
    Open();
    Record24().SetRescue24ItemCount(12);
    Record24().SetLastRescue24ItemCount();
    Record24().SetRescue24Continue();
    Events().SetActivityEndTime(kRescue, TimeU::Now());
    ActivityMgr::CheckRescue24Activity(true);
    EXPECT_EQ(Info().State, 1) << "exactly at its end it still runs";
    WallClock::Simulate(TimeU::Now() + 1);
    ActivityMgr::CheckRescue24Activity(false);
    EXPECT_EQ(Info().State, 1);
    ActivityMgr::CheckRescue24Activity(true);
    EXPECT_EQ(Info().State, 0);
    const Rescue24Data saved = Saved();
    EXPECT_EQ(saved.Rescue24RewardId, -1);
    EXPECT_EQ(saved.Rescue24ItemCount, 0);
    EXPECT_EQ(saved.Rescue24Continue, 0);
    EXPECT_EQ(saved.LastRescue24ItemCount, 12);
}

TEST_F(Rescue24Rules, TheLevelStartSnapshotSavesOnlyAChange) {
    Record24().Rescue24ItemCount = 5;
    Record24().SetLastRescue24ItemCount();
    EXPECT_EQ(Saved().LastRescue24ItemCount, 5);
    Prefs::SetString("kRescue24Data", "{}");
    Record24().SetLastRescue24ItemCount();
    EXPECT_EQ(Prefs::GetString("kRescue24Data", ""), "{}");
}

TEST_F(Rescue24Rules, AWonLevelAddsItsItemsTwiceInDoubleTimeOnlyWhileTheRunRunsBeforeItsEnd) {
    Open();
    ActivityMgr::isDoubleReward = true;
    const ActivityHooks* hooks = ActivityHookTable::Of(kRescue);
    EXPECT_TRUE(hooks->feedLevel({.multiplier = 3}));
    EXPECT_EQ(Saved().Rescue24ItemCount, 6);
    EXPECT_EQ(ActivityMgr::Rescue24CollectNum, 3);
    Events().SetActivityState(kRescue, 3);
    EXPECT_FALSE(hooks->feedLevel({.multiplier = 3}));
    Events().SetActivityState(kRescue, 2);
    WallClock::Simulate(Info().EndTime);
    EXPECT_FALSE(hooks->feedLevel({.multiplier = 3})) << "time over";
    EXPECT_EQ(Record24().Rescue24ItemCount, 6);
}

TEST_F(Rescue24Rules, TheHeadStartGoesByGroupAndLevelOnlyToARecordWithoutItems) {
    // Twelve rows: counts 10, 20, ... 120.
    Rescue24CFG::items.clear();
    for (int i = 0; i < 12; ++i)
        Rescue24CFG::items.Add(std::to_string(i + 1),
                               {.Id = i + 1, .Type = 1, .Count = 10 * (i + 1), .Rewards = "2_1"});
    ActivityMgr::InitRescue24Rewards(true);
    struct Case {
        ABTestGroup group;
        int level, itemsBefore, items, rewardId, completedUpTo;
    };
    const Case cases[] = {
        {ABTestGroup::Rescue24TestB, 25, 0, 70, 6, 6},    // 12 - 6
        {ABTestGroup::Rescue24TestB, 11, 0, 10, 0, 0},    // row 0
        {ABTestGroup::Rescue24TestB, 45, 0, 120, 11, 11}, // the last row
        {ABTestGroup::Rescue24TestC, 25, 0, 60, 0, -1},   // half of 120
        {ABTestGroup::Rescue24TestC, 45, 0, 120, 0, -1},
        {ABTestGroup::Rescue24TestC, 11, 0, 4, 0, -1}, // 120 / 30
        {ABTestGroup::Rescue24TestB, 10, 0, 0, 0, -1}, // too early
        {ABTestGroup::Rescue24TestB, 25, 5, 5, 0, -1}, // has items already
        {ABTestGroup::None, 25, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        PlayerData::SetAbTestJoin(int(c.group));
        PlayerData::SetAbTestState(int(c.group));
        PlayerData::SetMaxUnlockLevelId(c.level);
        Events().SetActivityState(kRescue, 1);
        Record24() = {.Rescue24ItemCount = c.itemsBefore};
        ActivityMgr::CheckRescue24Activity(false);
        const Rescue24Data saved = c.items == c.itemsBefore ? Record24() : Saved();
        EXPECT_EQ(saved.Rescue24ItemCount, c.items) << c.level;
        EXPECT_EQ(saved.Rescue24RewardId, c.rewardId) << c.level;
        for (int id = 0; id < 12; ++id) EXPECT_EQ(ActivityMgr::IsRescue24ItemCompleted(id), id <= c.completedUpTo);
    }
    PlayerData::SetAbTestJoin(int(ABTestGroup::Rescue24TestB));
    PlayerData::SetAbTestState(int(ABTestGroup::Rescue24TestB));
    PlayerData::SetMaxUnlockLevelId(25);
    Record24() = {};
    Events().SetActivityState(kRescue, 0);
    ActivityMgr::CheckRescue24Activity(false);
    EXPECT_EQ(Record24().Rescue24ItemCount, 0) << "a closed event gets nothing";
}

TEST_F(Rescue24Rules, AContinueGivesEightHoursFromNowAndTheBigRewardCutsTheTimeLeft) {
    Open();
    ActivityMgr::Rescue24Continue();
    EXPECT_EQ(Info().State, 2);
    EXPECT_EQ(Info().EndTime, TimeU::Now() + 8 * kHour);
    EXPECT_EQ(Saved().Rescue24Continue, 1);
    struct Case {
        int64_t left, leftAfter;
    };
    for (const Case c : {Case{30 * kHour, 20 * kHour}, Case{12 * kHour, 6 * kHour}, Case{-kHour, -kHour}}) {
        Events().SetActivityState(kRescue, 1);
        Events().SetActivityEndTime(kRescue, TimeU::Now() + c.left);
        ActivityMgr::Rescue24ClaimFirstBigRewards();
        EXPECT_EQ(Info().State, 3);
        EXPECT_EQ(Info().EndTime - TimeU::Now(), c.leftAfter);
    }
}

TEST_F(Rescue24Rules, TheWindowsAreToldWhichRowsAreReachedNewAndOpen) {
    Open();
    Reach(25);
    EXPECT_EQ(Record24().Rescue24RewardId, 5) << "counts 3, 6, 10, 15, 20";
    Reach(2);
    EXPECT_EQ(Record24().Rescue24RewardId, 5) << "never lowered";
    Record24().SetRescue24ItemCount(25);
    ASSERT_TRUE(Rescue24Claims::ClaimRow(1));
    EXPECT_EQ(ActivityMgr::GetUnclaimRescue24Items(), (std::vector<int>{0, 2, 3, 4}));

    // The story row to present: reached by count, not yet acknowledged; the last one while the run runs.
    struct Case {
        int rewardId, count, state, item;
    };
    const Case cases[] = {{0, 9, 1, -1}, {0, 10, 1, 2}, {0, 25, 1, 4},  {3, 10, 1, -1},
                          {5, 30, 1, 5}, {6, 30, 1, 5}, {6, 30, 3, -1}, {3, 25, 1, 4}};
    for (const Case& c : cases) {
        Record24().Rescue24RewardId = c.rewardId;
        Record24().Rescue24ItemCount = c.count;
        Events().SetActivityState(kRescue, c.state);
        EXPECT_EQ(ActivityMgr::GetCurRescue24ItemId(), c.item) << c.rewardId << " " << c.count << " " << c.state;
    }

    // The row just met exactly: nothing once the count was shown at a level start.
    Events().SetActivityState(kRescue, 1);
    Record24() = {.Rescue24RewardId = 1, .Rescue24ItemCount = 6, .LastRescue24ItemCount = 3};
    EXPECT_EQ(ActivityMgr::GetCurRescue24NormalItemId(), 1);
    Record24().LastRescue24ItemCount = 6;
    EXPECT_EQ(ActivityMgr::GetCurRescue24NormalItemId(), -1);
    Record24() = {.Rescue24RewardId = 6, .Rescue24ItemCount = 30, .LastRescue24ItemCount = 30};
    EXPECT_EQ(ActivityMgr::GetCurRescue24NormalItemId(), 5) << "the last story row while running";
}

TEST_F(Rescue24Rules, ARowIsPaidOnceAcrossASecondTapAndAKillAndAStoryRowOnlyMarks) {
    Open();
    Reach(10);
    const int coins = PlayerData::GoldCoin();
    EXPECT_FALSE(Rescue24Claims::ClaimRow(3)) << "not reached";
    EXPECT_FALSE(Rescue24Claims::ClaimRow(2)) << "a story row pays no reward";
    ASSERT_TRUE(Rescue24Claims::ClaimRow(1));
    EXPECT_FALSE(Rescue24Claims::ClaimRow(1)) << "a second tap";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 60);
    Record24() = Saved();
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + 60) << "the coins are saved with the mark";
    EXPECT_FALSE(Rescue24Claims::ClaimRow(1)) << "the restarted game finds the row claimed";
    EXPECT_TRUE(Rescue24Claims::UseStoryItem(2));
    EXPECT_FALSE(Rescue24Claims::UseStoryItem(2));
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 60);
    EXPECT_TRUE(ActivityMgr::IsRescue24ItemCompleted(2));
}

TEST_F(Rescue24Rules, TheClaimAllPaysEveryOpenRowAndTheFirstBigRewardOnceEvenWhenAskedAgain) {
    Open();
    Reach(29);
    EXPECT_TRUE(Rescue24Claims::ClaimAllThenBigReward().rows.empty()) << "the last story row is not reached";
    Reach(30);
    ASSERT_TRUE(Rescue24Claims::ClaimRow(0));
    const int coins = PlayerData::GoldCoin();
    const Rescue24Claims::ClaimAll first = Rescue24Claims::ClaimAllThenBigReward();
    EXPECT_EQ(first.rows, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(first.bigReward.Count(), 2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 60 + 70 + 500);
    EXPECT_EQ(Info().State, 3);
    EXPECT_EQ(Info().EndTime - TimeU::Now(), 14 * kHour) << "24 hours left, cut by 10";

    // A claim from a cell after the play button's, or the play button after a cell's, grants nothing more.
    Record24() = Saved();
    const Rescue24Claims::ClaimAll second = Rescue24Claims::ClaimAllThenBigReward();
    EXPECT_TRUE(second.rows.empty());
    EXPECT_EQ(second.bigReward.Count(), 0);
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + 630);
    EXPECT_EQ(Info().EndTime - TimeU::Now(), 14 * kHour);
}

TEST_F(Rescue24Rules, TheSecondBigRewardEndsTheRunAndIsPaidOnceOnlyAfterTheShortenedTime) {
    Open();
    Events().SetActivityState(kRescue, 3);
    Events().SetActivityEndTime(kRescue, TimeU::Now() + kHour);
    const int coins = PlayerData::GoldCoin();
    EXPECT_FALSE(Rescue24Claims::TakeSecondBigReward()) << "still waiting";
    EXPECT_EQ(Info().State, 3);
    WallClock::Simulate(TimeU::Now() + kHour + 1);
    ASSERT_TRUE(Rescue24Claims::TakeSecondBigReward());
    EXPECT_EQ(Info().State, 0);
    EXPECT_FALSE(Rescue24Claims::TakeSecondBigReward()) << "a second tap";
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + 1000);
    EXPECT_EQ(Saved().Rescue24RewardId, -1);
}

// One account on two devices that went on apart from a copy whose run had reached every row: each claims them all with
// the first big reward, the tablet three hours later (so its cut leaves the run another end), and each takes the second
// big reward once its time is up. When the copies meet, every row and both big rewards are paid once.
TEST_F(Rescue24Rules, RowsAndBigRewardsClaimedOnEachDeviceApartArePaidOnceWhenTheirCopiesMeet) {
    Open();
    Reach(30);
    const int coins = PlayerData::GoldCoin();
    const int64_t start = TimeU::Now();
    const ActivityInfo shared = Info();
    const auto play = [shared, start](int64_t later) {
        WallClock::Simulate(start + later);
        Events().SetActivityState(kRescue, shared.State);
        Events().SetActivityEndTime(kRescue, shared.EndTime);
        ASSERT_TRUE(Rescue24Claims::ClaimRow(0));
        ASSERT_EQ(Rescue24Claims::ClaimAllThenBigReward().bigReward.Count(), 2);
        WallClock::Simulate(Info().EndTime + 1);
        ASSERT_TRUE(Rescue24Claims::TakeSecondBigReward());
    };
    const int64_t met = TwoCopies::CoinsOnceTheyMeet(Record24(), [&] { play(0); }, [&] { play(3 * kHour); });
    EXPECT_EQ(met, coins + 50 + 60 + 70 + 500 + 1000);
}

// What the other device paid in this run comes with its copy's notes: the copy kept claims it for nothing more.
TEST_F(Rescue24Rules, ARowOrBigRewardTheOtherDevicePaidInTheRunIsClaimedHereForNothing) {
    Open();
    Reach(30);
    const int64_t run = Record24().RunOpenedEnd;
    ASSERT_EQ(run, Info().EndTime);
    PlayerData::NoteRowPaid(kRescue, "2_50", 1, run);
    PlayerData::NoteRowPaid(kRescue, "2_500|11_1", 100, run);
    PlayerData::NoteRowPaid(kRescue, "2_60", 2, run + 1); // another run's
    const int coins = PlayerData::GoldCoin();
    EXPECT_FALSE(Rescue24Claims::ClaimRow(0));
    EXPECT_TRUE(ActivityMgr::IsRescue24ItemCompleted(0));
    const Rescue24Claims::ClaimAll all = Rescue24Claims::ClaimAllThenBigReward();
    EXPECT_EQ(all.bigReward.Count(), 0);
    EXPECT_EQ(Info().State, 3);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 60 + 70);
}

TEST(Rescue24Table, TheShippedLadderFitsTheWindow) {
    CfgFiles::LoadAll();
    ActivityMgr::InitRescue24Rewards(true);
    const auto& rows = ActivityMgr::Rescue24RewardList();
    EXPECT_LE(rows.size(), 10u) << "the strip has ten cells";
    std::vector<int> counts, stories;
    for (const Rescue24Vo* row : rows) counts.push_back(row->Count);
    EXPECT_TRUE(std::ranges::is_sorted(counts));
    EXPECT_EQ(std::ranges::adjacent_find(counts), counts.end()) << "one row a count";
    EXPECT_EQ(ActivityMgr::Rescue24ItemId3(), int(rows.size()) - 1) << "the dog house is the last row";
    EXPECT_LT(ActivityMgr::Rescue24ItemId1(), ActivityMgr::Rescue24ItemId2());
    EXPECT_LT(ActivityMgr::Rescue24ItemId2(), ActivityMgr::Rescue24ItemId3());
    EXPECT_GE(ActivityMgr::Rescue24ItemId1(), 0);
    ASSERT_TRUE(ActivityMgr::Rescue24BigReward() && ActivityMgr::Rescue24BigReward2());
    EXPECT_GT(RewardConfigSet::ParseStr(ActivityMgr::Rescue24BigReward()->Rewards).Count(), 0);
    EXPECT_GT(RewardConfigSet::ParseStr(ActivityMgr::Rescue24BigReward2()->Rewards).Count(), 0);
    for (const Rescue24Vo* row : rows)
        if (row->Type == 1) EXPECT_TRUE(RewardConfig::ParseStr(row->Rewards)) << row->Id;
}

// A launch with the clock set back before the run's opening ends the run as one met ahead. Its windows then find the
// time over and ask the run to end: it is no run begun yet, so nothing of it ends, and back on the true day it runs
// to its own end with its paws, as on the honest road. A run met further ahead than any run lasts was opened by a
// clock set ahead, and ends as it stands.
TEST_F(Rescue24Rules, ARunEndedByAClockSetBackBeforeItsOpeningGoesOnWithItsPaws) {
    struct Case {
        const char* name;
        int64_t back;
        bool goesOn;
    };
    for (const Case& c : {Case{"a week back", 7 * 24 * kHour, true}, Case{"a year back", 365 * 24 * kHour, false}}) {
        SCOPED_TRACE(c.name);
        const int64_t opened = DateTime(2026, 3, 2, 12, 0).Stamp();
        WallClock::Simulate(opened);
        Events().SetActivityState(kRescue, 0);
        Events().SetActivityOpenTimes(kRescue, 0);
        PlayerData::SetSettledRuns({});
        PlayerData::SetOpeningsKept({});
        Open();
        const int64_t end = Info().EndTime;
        Reach(12);
        ActivityMgr::SetRescue24ItemCompleted(0);

        WallClock::Simulate(opened - c.back);
        EndRunsAheadOfTheClock(Events());
        ActivityMgr::CheckRescue24Open();
        ASSERT_LT(Info().EndTime, TimeU::Now()) << "ended at the launch back";
        EXPECT_EQ(IsRunBeforeItsOpening(ActivityType::Rescue24), c.goesOn);
        ActivityMgr::CheckRescue24Activity(true); // its window, the time over, closes

        WallClock::Simulate(opened + kHour); // the true day
        EndRunsAheadOfTheClock(Events());
        ActivityMgr::CheckRescue24Open();
        if (!c.goesOn) {
            EXPECT_EQ(Info().State, 0);
            EXPECT_EQ(Saved().Rescue24ItemCount, 0);
            continue;
        }
        EXPECT_EQ(Info().State, 1);
        EXPECT_EQ(Info().EndTime, end);
        EXPECT_FALSE(IsRunBeforeItsOpening(ActivityType::Rescue24));
        EXPECT_EQ(Saved().Rescue24ItemCount, 12);
        EXPECT_TRUE(ActivityMgr::IsRescue24ItemCompleted(0));
        EXPECT_FALSE(ActivityMgr::IsRescue24ItemCompleted(1));
        // And ends at its own end, as any run does.
        WallClock::Simulate(end + 1);
        ActivityMgr::CheckRescue24Activity(true);
        EXPECT_EQ(Info().State, 0);
        EXPECT_EQ(Saved().Rescue24ItemCount, 0);
    }
}
