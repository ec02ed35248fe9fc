// The live events' registry and their open and pop-up rules, read from rows of the event list.
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

ActivityData& Record() { return PlayerData::GetActivityData(); }

ActivityListVo& Row(ActivityType type) {
    ActivityListVo& row = ActivityListCFG::items[std::to_string(int(type))];
    row.Id = int(type);
    if (row.StartType.empty()) row.StartType = "0";
    return row;
}

int64_t Stamp(int year, int month, int day, int hour = 0) { return DateTime(year, month, day, hour).Stamp(); }

class ActivityRules : public testing::Test {
protected:
    ActivityRules() {
        WallClock::Simulate(Stamp(2026, 6, 10, 12)); // a Wednesday
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(30);
        ActivityMgr::Init();
    }

    static void Pay() { PlayerData::GetIapData().totalPurchaseAmount = 4.99f; }

    static int OpenCheck(ActivityType type, bool first = true) {
        int64_t endMs = 0;
        return ActivityMgr::CheckActivityOpen(type, first, endMs) ? 1 : 0;
    }

    static int64_t EndOfFirstCheck(ActivityType type) {
        int64_t endMs = 0;
        bool completed = false;
        EXPECT_TRUE(ActivityMgr::IsActivityCanOpen(type, true, endMs, completed));
        return endMs;
    }
};

std::vector<int> PopupIds() {
    std::vector<int> ids;
    for (const ActivityListVo* row : ActivityMgr::popupActivityList) ids.push_back(row->Id);
    return ids;
}

}

TEST_F(ActivityRules, InitGivesEveryKindAnEntryAndOrdersThePopupCandidates) {
    Row(ActivityType::Spin) = {.Id = 2, .Priority = 5, .ShowTiming = "1"};
    Row(ActivityType::RemoveAds) = {.Id = 8, .Priority = 3, .ShowTiming = "0|10"};
    Row(ActivityType::StoreReview) = {.Id = 9, .Priority = 3, .ShowTiming = "10"};
    Row(ActivityType::DailySign) = {.Id = 1, .Priority = 1, .ShowTiming = "0"};
    Row(ActivityType::WinningStreak) = {.Id = 7, .Priority = 1};
    ActivityMgr::Init();
    ActivityMgr::Init();
    // "0" alone and an empty text never pop up; "0" among other codes does. Equal priorities go by id.
    EXPECT_THAT(PopupIds(), ElementsAre(8, 9, 2));
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind) {
        const ActivityInfo* info = Record().activityInfos.Find(kind);
        ASSERT_TRUE(info) << kind;
        EXPECT_EQ(info->State, 0);
        EXPECT_EQ(info->EndTime, 0);
    }
    EXPECT_EQ(Prefs::GetString("kActivityTheme", "unset"), "");
}

TEST_F(ActivityRules, InitWritesTheThemeWindowsAndOnlyWindowsThatHoldNowCount) {
    Row(ActivityType::BattlePass).Theme = "3,2026-06-01,2026-06-20";
    ActivityMgr::Init();
    EXPECT_EQ(Prefs::GetString("kActivityTheme"), "6^3,2026-06-01,2026-06-20");
    Row(ActivityType::Merge).Theme = "1,2026-01-01,2026-02-01|18,2026-06-01,2026-06-20|7,2026-06-05,2026-06-15";
    ActivityMgr::Init();
    EXPECT_EQ(Prefs::GetString("kActivityTheme"),
              "6^3,2026-06-01,2026-06-20;38^1,2026-01-01,2026-02-01|18,2026-06-01,2026-06-20|7,2026-06-05,2026-06-15");
    EXPECT_EQ(GameMgr::activityThemeTimeDic.ValueOr(ActivityType::BattlePass).Theme, ActivityTheme::Christmas);
    EXPECT_EQ(GameMgr::activityThemeTimeDic.ValueOr(ActivityType::Merge).Theme, ActivityTheme::Easter);
}

TEST_F(ActivityRules, InitReadsTheBattlePassBonusRow) {
    BattlePassCFG::items["1"] = {.Id = 1, .Tyep = 1, .GoalNumber = 10};
    BattlePassCFG::items["2"] = {.Id = 2, .Tyep = 1, .GoalNumber = 20};
    BattlePassCFG::items["3"] = {.Id = 3, .Tyep = 2, .GoalNumber = 30, .PaidReward = "2_300"};
    ActivityMgr::Init();
    EXPECT_EQ(ActivityMgr::bpNormalMaxLevel, 2);
    EXPECT_EQ(ActivityMgr::bpLastTargetNum, 30);
    EXPECT_EQ(ActivityMgr::bpLastCoinNum, 300);
    EXPECT_EQ(ActivityMgr::bpBonusTargetNum, 5000 / 300 * 30);
    BattlePassCFG::items["3"].PaidReward = "2_0";
    ActivityMgr::Init();
    EXPECT_EQ(ActivityMgr::bpBonusTargetNum, 0);
    EXPECT_EQ(ActivityMgr::battlePassRewards.size(), 2u);
}

TEST_F(ActivityRules, PayersGetTheNonPayersEventAlreadyFinished) {
    struct Case {
        const char* startType;
        bool payer;
        int opens;
        int state;
    };
    const Case cases[] = {{"1", false, 1, 1}, {"1", true, 1, 2}, {"1_0", false, 1, 1}, {"1_0", true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.startType) + (c.payer ? " payer" : " non-payer"));
        PlayerData::GetIapData().totalPurchaseAmount = 0;
        if (c.payer) Pay();
        Record().SetActivityState(ActivityType::Spin, 0);
        Row(ActivityType::Spin).StartType = c.startType;
        EXPECT_EQ(OpenCheck(ActivityType::Spin), c.opens);
        EXPECT_EQ(Record().GetActivityInfo(ActivityType::Spin).State, c.state);
    }
}

TEST_F(ActivityRules, TheLastConditionWithAnEndAndADurationDecideTheEnd) {
    WallClock::Simulate(Stamp(2026, 6, 10, 20));
    ActivityListVo& row = Row(ActivityType::Spin);
    row.StartType = "9|5";
    EXPECT_EQ(EndOfFirstCheck(ActivityType::Spin), Stamp(2026, 7, 1, 8));
    row.StartType = "9";
    row.Duration = 24;
    EXPECT_EQ(EndOfFirstCheck(ActivityType::Spin), Stamp(2026, 6, 11, 8));
    row.StartType = "0";
    EXPECT_EQ(EndOfFirstCheck(ActivityType::Spin), Stamp(2026, 6, 11, 20));
    row.JoinType = 1;
    EXPECT_EQ(EndOfFirstCheck(ActivityType::Spin), -1);
}

TEST_F(ActivityRules, DateAndWeekWindowsGiveTheirEnds) {
    ActivityListVo& row = Row(ActivityType::Spin);
    row.StartType = "4";
    row.StartTime = "2026-01-01|2026-06-01 00:00:00";
    row.EndTime = "2026-02-01|2026-06-15 00:00:00";
    EXPECT_EQ(EndOfFirstCheck(ActivityType::Spin), Stamp(2026, 6, 15));
    row.StartType = "6";
    row.StartTime = "1"; // Monday 08:00
    row.EndTime = "4";   // to Thursday 08:00
    EXPECT_EQ(EndOfFirstCheck(ActivityType::Spin), Stamp(2026, 6, 11, 8));
    row.StartTime = "4";
    row.EndTime = "7";
    EXPECT_EQ(OpenCheck(ActivityType::Spin), 0);
    row.StartType = "10";
    row.StartTime = "4|2";
    row.EndTime = "7|5";
    EXPECT_EQ(EndOfFirstCheck(ActivityType::Spin), Stamp(2026, 6, 12, 8));
}

TEST_F(ActivityRules, ALaterCheckClosesAnEventPastItsEnd) {
    Row(ActivityType::Spin).StartType = "0";
    ASSERT_EQ(OpenCheck(ActivityType::Spin), 1);
    Record().SetActivityEndTime(ActivityType::Spin, TimeU::Now() - 1);
    EXPECT_EQ(OpenCheck(ActivityType::Spin, false), 0);
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Spin).State, 0);
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Spin).EndTime, -1);
    // No end never expires.
    Record().SetActivityState(ActivityType::Spin, 1);
    Record().SetActivityEndTime(ActivityType::Spin, 0);
    EXPECT_EQ(OpenCheck(ActivityType::Spin, false), 1);
}

// A clock wrong for a launch (years ahead, or turned to and fro) lets the running period go, once; back on the true
// date it opens again, its end the same, and a run of it that runs out again closes unsettled and opens again too.
TEST_F(ActivityRules, APeriodThatRanOutOpensAgainWhenTheClockComesBackInsideIt) {
    ActivityListVo& row = Row(ActivityType::Spin);
    row.StartType = "4";
    row.StartTime = "2026-06-01";
    row.EndTime = "2026-06-15";
    const int64_t trueDay = TimeU::Now(), end = Stamp(2026, 6, 15);
    const auto openOnTheTrueDay = [&] {
        TimeU::TravelTo(trueDay);
        EndRunsAheadOfTheClock(Record());
        return OpenCheck(ActivityType::Spin) == 1 && Record().GetActivityInfo(ActivityType::Spin).EndTime == end;
    };
    ASSERT_TRUE(openOnTheTrueDay());
    for (const int64_t wrong : {Stamp(2034, 6, 10, 12), Stamp(2036, 6, 10, 12), Stamp(2036, 6, 10, 13)}) {
        TimeU::TravelTo(wrong);
        EndRunsAheadOfTheClock(Record());
        // As its section lets an ended run go: its state, then its end.
        if (OpenCheck(ActivityType::Spin, false) == 0) {
            Record().SetActivityState(ActivityType::Spin, ActivityInfo::kClosed);
            Record().SetActivityEndTime(ActivityType::Spin, -1);
        }
        EXPECT_EQ(PlayerData::GetSettledRuns().Times(int(ActivityType::Spin), end), 1) << "noted once";
        EXPECT_TRUE(openOnTheTrueDay()) << "back from " << TimeU::UtcStampText(wrong);
    }
}

// Two days ahead for one launch: the day's run ran out and the next day's opened. Back on the true day, that run is of
// a day the clock has not reached: it ends, the true day's opens, and the next day's opens once the clock gets there.
TEST_F(ActivityRules, ARunOpenedDaysAheadEndsAndItsDayOpensWhenTheClockGetsThere) {
    Row(ActivityType::Spin).StartType = "9"; // a day's run, to 08:00
    const int64_t trueDay = TimeU::Now();
    const auto end = [] { return Record().GetActivityInfo(ActivityType::Spin).EndTime; };
    // As a section checks its run: a later check, which closes one past its end, then a first check.
    const auto check = [] {
        if (Record().GetActivityInfo(ActivityType::Spin).State == ActivityInfo::kClosed ||
            OpenCheck(ActivityType::Spin, false) == 0)
            OpenCheck(ActivityType::Spin);
    };
    check();
    ASSERT_EQ(end(), Stamp(2026, 6, 11, 8));
    TimeU::TravelTo(Stamp(2026, 6, 12, 13));
    check();
    ASSERT_EQ(end(), Stamp(2026, 6, 13, 8));
    TimeU::TravelTo(trueDay + TimeU::kMsPerHour);
    EndRunsAheadOfTheClock(Record());
    check();
    EXPECT_EQ(end(), Stamp(2026, 6, 11, 8)) << "the true day's run";
    TimeU::TravelTo(Stamp(2026, 6, 12, 14));
    EndRunsAheadOfTheClock(Record());
    check();
    EXPECT_EQ(end(), Stamp(2026, 6, 13, 8)) << "the day met ahead, reached";
}

// A weekend's run opened two days ahead, while no run of its kind ran out on the way and its end lies within a week:
// its opening, noted at a moment the clock has not reached, tells it. Back on the true day it ends and its weekend
// opens once the clock gets there; a run opened on the true day, its end as far off, runs on.
TEST_F(ActivityRules, ARunOpenedAheadWithinItsLengthEndsAndOneOpenedNowRunsOn) {
    ActivityListVo& row = Row(ActivityType::Spin);
    row.StartType = "6";
    row.StartTime = "6"; // Saturday 08:00
    row.EndTime = "1";   // to Monday 08:00
    const int64_t trueDay = TimeU::Now(), monday = Stamp(2026, 6, 15, 8);
    const auto run = [] { return Record().GetActivityInfo(ActivityType::Spin); };
    const auto check = [] {
        if (Record().GetActivityInfo(ActivityType::Spin).State == ActivityInfo::kClosed ||
            OpenCheck(ActivityType::Spin, false) == 0)
            OpenCheck(ActivityType::Spin);
    };
    TimeU::TravelTo(Stamp(2026, 6, 12, 13)); // Friday: closed
    check();
    ASSERT_EQ(run().State, ActivityInfo::kClosed);
    TimeU::TravelTo(Stamp(2026, 6, 13, 13)); // Saturday
    check();
    ASSERT_EQ(run().EndTime, monday);
    TimeU::TravelTo(trueDay + TimeU::kMsPerHour);
    EndRunsAheadOfTheClock(Record());
    check();
    EXPECT_LT(run().EndTime, TimeU::Now()) << "the weekend met ahead ends, for its section to settle";
    Record().SetActivityState(ActivityType::Spin, ActivityInfo::kClosed);
    TimeU::TravelTo(Stamp(2026, 6, 13, 14));
    EndRunsAheadOfTheClock(Record());
    check();
    EXPECT_EQ(run().EndTime, monday) << "the weekend, reached";
    // The same weekend opened on its own Saturday: back an hour's drift, then on the Sunday, it runs on.
    for (const int64_t back : {Stamp(2026, 6, 13, 13) + 30 * TimeU::kMsPerMinute, Stamp(2026, 6, 14, 9)}) {
        TimeU::TravelTo(back);
        EndRunsAheadOfTheClock(Record());
        check();
        EXPECT_EQ(run().State, ActivityInfo::kOpen) << TimeU::UtcStampText(back);
        EXPECT_EQ(run().EndTime, monday) << TimeU::UtcStampText(back);
    }
}

// A weekend's run that a launch past its end let go, back inside it: the same run, which goes on with the pop-ups it
// has had and its window seen. Then a launch a week ahead, which opens the next weekend; back inside the first, the
// launch ends the one met ahead at its own moment, and the first opens again, counting no second opening.
TEST_F(ActivityRules, ARunTheClockComesBackInsideIsTheSameRunWhateverRanAheadOfIt) {
    ActivityListVo& row = Row(ActivityType::Spin);
    row.StartType = "6";
    row.StartTime = "6"; // Saturday 08:00
    row.EndTime = "1";   // to Monday 08:00
    const int64_t monday = Stamp(2026, 6, 15, 8);
    const auto run = [] { return Record().GetActivityInfo(ActivityType::Spin); };
    // As its section checks it: a run its later check refuses is let go (its state, then its end), then a first check.
    const auto launchAt = [](int64_t now) {
        TimeU::TravelTo(now);
        EndRunsAheadOfTheClock(Record());
        if (Record().GetActivityInfo(ActivityType::Spin).State == ActivityInfo::kClosed ||
            OpenCheck(ActivityType::Spin, false) == 0) {
            Record().SetActivityState(ActivityType::Spin, ActivityInfo::kClosed);
            Record().SetActivityEndTime(ActivityType::Spin, -1);
            OpenCheck(ActivityType::Spin);
        }
    };
    launchAt(Stamp(2026, 6, 13, 13));
    ASSERT_EQ(run().EndTime, monday);
    ActivityInfo& seen = Record().activityInfos.at(int(ActivityType::Spin));
    seen.PopupTotalTimes = 2;
    seen.HasShowUI = 1;
    const int openings = run().OpenTimes;
    launchAt(Stamp(2026, 6, 15, 13));
    ASSERT_EQ(run().State, ActivityInfo::kClosed);
    launchAt(Stamp(2026, 6, 14, 10));
    EXPECT_EQ(run().EndTime, monday);
    EXPECT_EQ(run().OpenTimes, openings);
    EXPECT_EQ(run().PopupTotalTimes, 2);
    EXPECT_EQ(run().HasShowUI, 1);

    launchAt(Stamp(2026, 6, 20, 13));
    ASSERT_EQ(run().EndTime, Stamp(2026, 6, 22, 8)) << "the next weekend, met ahead";
    launchAt(Stamp(2026, 6, 14, 11));
    EXPECT_EQ(run().EndTime, monday);
    EXPECT_EQ(run().OpenTimes, openings + 1) << "the weekend met ahead, and no second opening of the running one";
    EXPECT_EQ(PlayerData::GetSettledRuns().Times(int(ActivityType::Spin), TimeU::Now() - 1), 0)
        << "the moment the launch ended the weekend met ahead is no end of a period";
}

// A clock set years before the save began is of no time the save knows: a running weekend stays as it is, where its
// row finds the moment outside it, and goes on when the clock comes back.
TEST_F(ActivityRules, ARunStaysAsItIsWhileTheClockStandsBeforeTheSave) {
    ActivityListVo& row = Row(ActivityType::Spin);
    row.StartType = "6";
    row.StartTime = "6";
    row.EndTime = "1";
    PlayerData::SetFirstLoginTime(Stamp(2026, 5, 1));
    TimeU::TravelTo(Stamp(2026, 6, 13, 13));
    ASSERT_EQ(OpenCheck(ActivityType::Spin), 1);
    TimeU::TravelTo(Stamp(2018, 10, 17, 12)); // a Wednesday
    EXPECT_EQ(OpenCheck(ActivityType::Spin, false), 1);
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Spin).EndTime, Stamp(2026, 6, 15, 8));
}

// A section sets a run that its end has passed to wait in a state of its own (its results to show, a last chance, its
// chests), once or in steps. A clock that went past that end while it stood ahead comes back before it: the run runs
// again in the state it had. A run that finished within its run, or whose wait the clock truly reached, stays.
TEST_F(ActivityRules, ARunThatWaitsPastAnEndTheClockHasNotReachedRunsAgain) {
    struct Case {
        const char* name;
        int before;               // its state while it runs
        std::vector<int> waits;   // the states its section sets it to, in turn
        bool setWhileRunning;     // set before its end passed: finished within its run
        int64_t comeBackAfterEnd; // where the clock comes back to, from its end
        int after;
    };
    const int64_t day = TimeU::kMsPerDay;
    const std::vector<Case> cases{
        {"its results wait, the clock back before its end", 1, {2}, false, -day, 1},
        {"its chests wait in two steps", 1, {3, 4}, false, -day, 1},
        {"finished within its run, then waiting", 2, {3}, false, -day, 2},
        {"finished within its run", 1, {2}, true, -day, 2},
        {"waiting, the clock come back past its end", 1, {2}, false, day / 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t end = Stamp(2026, 6, 14, 8);
        TimeU::TravelTo(Stamp(2026, 6, 10, 12));
        Record().activityInfos[int(ActivityType::Spin)] = {
            .Id = int(ActivityType::Spin), .State = c.before, .EndTime = end, .OpenTimes = 1};
        TimeU::TravelTo(c.setWhileRunning ? end - day : end + 2 * day);
        for (const int state : c.waits) Record().SetActivityState(ActivityType::Spin, state);
        TimeU::TravelTo(end + c.comeBackAfterEnd);
        EndRunsAheadOfTheClock(Record());
        EXPECT_EQ(Record().GetActivityInfo(ActivityType::Spin).State, c.after);
        EXPECT_EQ(Record().GetActivityInfo(ActivityType::Spin).EndTime, end);
        Record().SetActivityState(ActivityType::Spin, ActivityInfo::kClosed);
    }
}

// A run of a period settled before, which the clock has passed again, closes unsettled at the launch and when the
// copies of two devices meet. A race begins a race of its own at every opening: where this device settled that period
// itself (a clock turned back opened it again since), its run is left to the race's own check, which ends it at the
// moment the honest road's end comes; where the other device settled it, the race it holds is the one paid there,
// and it closes as any run does.
TEST_F(ActivityRules, ARunSettledBeforeClosesButARaceThisDeviceOpenedAgainIsEndedByItsCheck) {
    struct Case {
        const char* name;
        ActivityType kind;
        bool settledHere;
        bool closes;
    };
    const Case cases[] = {
        {"a race settled here", ActivityType::CumulativeWins, true, false},
        {"the other race settled here", ActivityType::BalloonRace, true, false},
        {"a race settled on the other device", ActivityType::CumulativeWins, false, true},
        {"an event of another kind settled here", ActivityType::Spin, true, true},
    };
    const int64_t end = Stamp(2026, 6, 7, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = int(c.kind);
        Record().activityInfos[id] = {.Id = id, .State = ActivityInfo::kOpen, .EndTime = end, .OpenTimes = 1};
        if (PlayerData::GetSettledRuns().Times(id, end) == 0) PlayerData::GetSettledRuns().Note(id, end);
        SettledRuns here;
        if (c.settledHere) here.Note(id, end);
        EXPECT_EQ(EndRunsSettledBefore(Record(), &here), c.closes);
        const ActivityInfo info = Record().GetActivityInfo(c.kind);
        EXPECT_EQ(info.State, c.closes ? ActivityInfo::kClosed : ActivityInfo::kOpen);
        EXPECT_EQ(info.EndTime, c.closes ? -1 : end);
        Record().activityInfos[id] = {.Id = id};
    }
}

// A launch with the clock set back before a run's opening ends it as one met ahead, and the copy that launch sends
// notes the run's own end. Back on a true day past that end, the run has its own end again and waits for its section
// to end it, as on the honest road: the copy's note, taken in at that launch, is no settling of it on another device.
// A copy that settled the run after all (its device ran it out since) still closes it here.
TEST_F(ActivityRules, TheCopyOfALaunchThatEndedARunBeforeItsOpeningDoesNotCloseItLater) {
    const int id = int(ActivityType::Spin);
    const int64_t opened = TimeU::Now(), end = opened + TimeU::kMsPerDay;
    for (const bool settledThere : {false, true}) {
        SCOPED_TRACE(settledThere ? "settled there since" : "the copy of the launch back");
        PlayerData::SetSettledRuns({});
        OpeningsKept openings;
        openings.opened[id] = {opened};
        PlayerData::SetOpeningsKept(openings);
        Record().activityInfos[id] = {.Id = id, .State = ActivityInfo::kOpen, .EndTime = end, .OpenTimes = 1};
        TimeU::TravelTo(opened - 5 * TimeU::kMsPerDay);
        EndRunsAheadOfTheClock(Record());
        ASSERT_LT(Record().GetActivityInfo(ActivityType::Spin).EndTime, TimeU::Now());
        SettledRuns copy = PlayerData::GetSettledRuns();
        if (settledThere) copy.endedAtLaunch.erase(id);

        TimeU::TravelTo(end + TimeU::kMsPerDay);
        EndRunsAheadOfTheClock(Record());
        ASSERT_EQ(Record().GetActivityInfo(ActivityType::Spin).EndTime, end) << "its own end, back";
        const SettledRuns here = PlayerData::GetSettledRuns();
        PlayerServer::SetData("kSettledRuns", Json::Write(copy)); // the copy fetched at this launch
        PlayerData::KeepPaidPeriodsOfTheCloudCopy();
        EXPECT_EQ(EndRunsSettledBefore(Record(), &here), settledThere);
        const ActivityInfo info = Record().GetActivityInfo(ActivityType::Spin);
        EXPECT_EQ(info.State, settledThere ? ActivityInfo::kClosed : ActivityInfo::kOpen);
        EXPECT_EQ(PlayerData::GetSettledRuns().Times(id, end), settledThere ? 1 : 0);
        TimeU::TravelTo(opened);
    }
}

// A launch with the clock set back before a run's opening ends it as one met ahead, and what stood for its end moves
// with it: the pass's bought ticket and perk. The ladder's record of its week's end is written at a launch whose
// clock stands before the save (the run then stays as it is, with the end it was given). Back past the opening, the
// run has its own end again, and so has each of them: the ticket is still the season's, and the week's boards are
// asked for by the week's own end.
TEST_F(ActivityRules, ARunGivenItsOwnEndBackTakesBackWhatStoodForIt) {
    const int pass = int(ActivityType::BattlePass), ladder = int(ActivityType::LadderTournament);
    const int64_t opened = TimeU::Now(), seasonEnd = opened + 14 * TimeU::kMsPerDay, weekEnd = Stamp(2026, 6, 15, 8);
    PlayerData::SetSettledRuns({});
    OpeningsKept openings;
    openings.opened[pass] = {opened};
    openings.opened[ladder] = {opened};
    PlayerData::SetOpeningsKept(openings);
    Record().activityInfos[pass] = {.Id = pass, .State = ActivityInfo::kOpen, .EndTime = seasonEnd, .OpenTimes = 1};
    Record().activityInfos[ladder] = {.Id = ladder, .State = ActivityInfo::kOpen, .EndTime = weekEnd, .OpenTimes = 1};
    Record().BattlePassTicketEndTime = Record().ActivityMaxHp3_EndTime = seasonEnd;
    PlayerData::GetLadderData().LadderEndTime = weekEnd;

    TimeU::TravelTo(opened - 3 * TimeU::kMsPerDay);
    EndRunsAheadOfTheClock(Record());
    const int64_t given = Record().GetActivityInfo(ActivityType::BattlePass).EndTime;
    ASSERT_LT(given, TimeU::Now());
    ASSERT_EQ(Record().BattlePassTicketEndTime, given);
    PlayerData::GetLadderData().LadderEndTime = Record().GetActivityInfo(ActivityType::LadderTournament).EndTime;

    TimeU::TravelTo(opened + TimeU::kMsPerHour);
    EndRunsAheadOfTheClock(Record());
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::BattlePass).EndTime, seasonEnd);
    EXPECT_EQ(Record().BattlePassTicketEndTime, seasonEnd);
    EXPECT_EQ(Record().ActivityMaxHp3_EndTime, seasonEnd);
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::LadderTournament).EndTime, weekEnd);
    EXPECT_EQ(PlayerData::GetLadderData().LadderEndTime, weekEnd);
}

TEST_F(ActivityRules, LimitsLevelsAndBlackoutsHoldEventsBack) {
    ActivityListVo& row = Row(ActivityType::Spin);
    row.StartLimit = 1;
    EXPECT_EQ(OpenCheck(ActivityType::Spin), 1);
    EXPECT_EQ(OpenCheck(ActivityType::Spin), 0);
    EXPECT_EQ(OpenCheck(ActivityType::Spin, false), 1);
    row.StartLimit = 0;
    row.StartLevel = 31;
    EXPECT_EQ(OpenCheck(ActivityType::Spin), 0);
    int64_t endMs = 0;
    bool completed = false;
    EXPECT_TRUE(ActivityMgr::IsActivityCanOpen(ActivityType::Spin, true, endMs, completed, 5));
    row.StartLevel = 0;
    row.NotOpenTime = "2026-06-10 00:00:00|2026-06-11 00:00:00";
    EXPECT_EQ(OpenCheck(ActivityType::Spin), 0);
    EXPECT_EQ(OpenCheck(ActivityType::Spin, false), 0);
    EXPECT_EQ(OpenCheck(ActivityType::None), 0) << "a kind without a row";
}

TEST_F(ActivityRules, LevelStepsOpenOncePerStepAndSkipThoseMissed) {
    ActivityListVo& row = Row(ActivityType::Spin);
    row.StartType = "12";
    row.StartTime = "10|20|30";
    PlayerData::SetMaxUnlockLevelId(25);
    EXPECT_EQ(OpenCheck(ActivityType::Spin), 1);
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Spin).OpenTimes, 2);
    PlayerData::SetMaxUnlockLevelId(29);
    EXPECT_EQ(OpenCheck(ActivityType::Spin), 0);
    PlayerData::SetMaxUnlockLevelId(30);
    EXPECT_EQ(OpenCheck(ActivityType::Spin), 1);
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Spin).OpenTimes, 3);
    PlayerData::SetMaxUnlockLevelId(90);
    EXPECT_EQ(OpenCheck(ActivityType::Spin), 0);
}

TEST_F(ActivityRules, ALookAheadAtLevelStepsSkipsNoStep) {
    ActivityListVo& row = Row(ActivityType::Spin);
    row.StartType = "12";
    row.StartTime = "10|12";
    PlayerData::SetMaxUnlockLevelId(8);
    int64_t endMs = 0;
    bool completed = false;
    // Five levels ahead both steps are in reach, but only asking must not mark them.
    EXPECT_TRUE(ActivityMgr::IsActivityCanOpen(ActivityType::Spin, true, endMs, completed, 5));
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Spin).OpenTimes, 0);
    EXPECT_EQ(OpenCheck(ActivityType::Spin), 0);
    PlayerData::SetMaxUnlockLevelId(10);
    EXPECT_EQ(OpenCheck(ActivityType::Spin), 1);
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Spin).OpenTimes, 1);
    PlayerData::SetMaxUnlockLevelId(12);
    EXPECT_EQ(OpenCheck(ActivityType::Spin), 1);
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Spin).OpenTimes, 2);
}

TEST_F(ActivityRules, EveryKindIsBuilt) {
    const std::vector<ActivityType> unaccounted = ActivityHookTable::Unaccounted();
    std::vector<std::string> unbuilt;
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind) {
        const ActivityType type{kind};
        if (ActivityHookTable::IsBuilt(type)) continue;
        unbuilt.push_back(std::ranges::count(unaccounted, type) > 0
                              ? Format("{0} has no row of hooks: register ACTIVITY_HOOKS({.type = ActivityType::{0}, "
                                       ".check = ...}) from its folder (ActivityHooks.h)",
                                       type)
                              : Format("{0} is marked not built (ACTIVITY_NOT_BUILT)", type));
    }
    EXPECT_THAT(unbuilt, testing::IsEmpty());
    EXPECT_FALSE(ActivityHookTable::IsBuilt(ActivityType::None));
    EXPECT_FALSE(ActivityHookTable::IsBuilt(ActivityType::Max));
}

// A won level reaches an event only through the feed's order: a row of hooks with a feedLevel that the order leaves
// out would never be fed, its counter still at nought after every win. Each kind stands there once, and only with
// a feed to call.
TEST(ActivityLevelFeed, EveryKindThatALevelFeedsStandsInTheFeedsOrder) {
    const std::vector<ActivityType> order = ActivityLevelFeed::Order();
    std::vector<std::string> wrong;
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind) {
        const ActivityType type{kind};
        const ActivityHooks* hooks = ActivityHookTable::Of(type);
        const auto listed = std::ranges::count(order, type);
        if (hooks && hooks->feedLevel && listed == 0)
            wrong.push_back(Format("{0} has a feedLevel in its ACTIVITY_HOOKS row but no line in kLevelFeed "
                                   "(events/ActivityLevelResults.cpp): add {ActivityType::{0}, Gate::...} where its "
                                   "rules place it among the others",
                                   type));
        if (listed > 0 && !(hooks && hooks->feedLevel))
            wrong.push_back(Format(hooks ? "kLevelFeed lists {0}, whose ACTIVITY_HOOKS row has no feedLevel"
                                         : "kLevelFeed lists {0}, which has no ACTIVITY_HOOKS row to feed",
                                   type));
        if (listed > 1) wrong.push_back(Format("kLevelFeed lists {0} {1} times", type, listed));
    }
    EXPECT_THAT(wrong, testing::IsEmpty());
}

TEST(ActivityRows, AWellFormedRowSaysWhatItsRulesCanRead) {
    struct Case {
        ActivityListVo row;
        std::string problem;
    };
    const std::string kPastTheLastKind = Format("2_{0}", int(ActivityType::Max));
    const Case cases[] = {
        {{.ShowTiming = "1|4", .StartType = "0|1_0|2_10|3|5|7|8|9"}, ""},
        {{.StartType = "4", .StartTime = "2026-12-24 08:00|", .EndTime = "2027-01-04|2028-01-04"}, ""},
        {{.StartType = "6", .StartTime = "5", .EndTime = "1"}, ""},
        {{.StartType = "10", .StartTime = "1|4", .EndTime = "4|1"}, ""},
        {{.StartType = "11", .Duration = 168, .StartInterval = 336, .StartTime = "2026-01-05 08:00"}, ""},
        {{.StartType = "12", .StartTime = "15|60|150"}, ""},
        {{.ShowTiming = "2_3|3_1|6_2|7_20|10|11", .StartType = "0"}, ""},
        {{.ShowTiming = "0", .StartType = "0", .NotOpenTime = "2026-06-01|2026-06-02"}, ""},
        {{.StartType = ""}, "it has no open condition (0 for none)"},
        {{.StartType = "99"}, "the open condition \"99\" is none of 0 to 12"},
        {{.StartType = kPastTheLastKind}, "the open condition \"" + kPastTheLastKind + "\" names no kind of event"},
        {{.StartType = "4", .StartTime = "2026-12-24", .EndTime = "soon"}, "condition 4 wants pairs of dates"},
        {{.StartType = "6", .StartTime = "0", .EndTime = "1"}, "condition 6 wants a weekday at each end"},
        {{.StartType = "10", .StartTime = "1|", .EndTime = "|4"}, "condition 10 wants pairs of weekdays"},
        {{.StartType = "11", .Duration = 400, .StartInterval = 336, .StartTime = "2026-01-05"},
         "condition 11 wants a start date and a Duration of 1 hour to StartInterval"},
        {{.StartType = "12", .StartTime = "20|10"}, "condition 12 wants rising levels"},
        {{.ShowTiming = "12", .StartType = "0"}, "the pop-up timing \"12\" is none of 1 to 11"},
        {{.ShowTiming = "1|2", .StartType = "0"}, "the pop-up timing \"2\" wants a count"},
        {{.ShowTiming = "4_2", .StartType = "0"}, "the pop-up timing \"4_2\" takes no count"},
        {{.StartType = "0", .NotOpenTime = "2026-06-01"}, "the blackout wants two dates"},
        {{.JoinType = 1, .StartType = "0"}, "a run from joining wants a Duration"},
    };
    for (const Case& c : cases) EXPECT_EQ(ActivityMgr::ActivityRowProblem(c.row), c.problem) << c.row.StartType;
}

TEST_F(ActivityRules, PopupTimingsFollowTheirCodes) {
    struct Case {
        const char* name;
        const char* timing;
        const char* cameFrom;
        int level;
        int popupLevel;
        bool due;
    };
    const Case cases[] = {
        {"every third level, three on", "2_3", "LevelScene", 13, 10, true},
        {"every third level, two on", "2_3", "LevelScene", 13, 11, false},
        {"every third level, from home", "2_3", "MainScene", 13, 10, false},
        {"a step without its number", "2", "LevelScene", 13, 10, false},
        {"level 20 just won", "7_20", "LevelScene", 21, 0, true},
        {"level 19 just won", "7_20", "LevelScene", 20, 0, false},
        {"after a level", "5|10", "LevelScene", 5, 0, true},
        {"at launch", "9", "LaunchScene", 5, 0, true},
        {"an unknown code", "13", "LaunchScene", 5, 0, false},
    };
    Record().SetActivityState(ActivityType::Spin, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row(ActivityType::Spin).ShowTiming = c.timing;
        GameMgr::lastSceneName = c.cameFrom;
        PlayerData::SetMaxUnlockLevelId(c.level);
        Record().SetActivityPopupLevel(ActivityType::Spin, c.popupLevel);
        EXPECT_EQ(ActivityMgr::CheckActivityPopup(ActivityType::Spin, false), c.due);
    }
    Row(ActivityType::Spin).ShowTiming = "9";
    Record().SetActivityState(ActivityType::Spin, 0);
    EXPECT_FALSE(ActivityMgr::CheckActivityPopup(ActivityType::Spin, false));
    EXPECT_TRUE(ActivityMgr::CheckActivityPopup(ActivityType::Spin, true));
}

TEST_F(ActivityRules, NewAttemptsAtALevelAreCountedFromTheLastMark) {
    Row(ActivityType::Spin).ShowTiming = "3_2";
    Record().SetActivityState(ActivityType::Spin, 1);
    GameMgr::lastSceneName = "LevelScene";
    PlayerData::SetMaxUnlockLevelPlayCount(1);
    EXPECT_FALSE(ActivityMgr::CheckActivityPopup(ActivityType::Spin, false));
    PlayerData::SetMaxUnlockLevelPlayCount(2);
    EXPECT_TRUE(ActivityMgr::CheckActivityPopup(ActivityType::Spin, false));
    EXPECT_FALSE(ActivityMgr::CheckActivityPopup(ActivityType::Spin, false));
    PlayerData::SetMaxUnlockLevelPlayCount(4);
    EXPECT_TRUE(ActivityMgr::CheckActivityPopup(ActivityType::Spin, false));
}

TEST_F(ActivityRules, JoiningStartsTheClockOfAJoinTypeEvent) {
    ActivityListVo& row = Row(ActivityType::OneOnOne);
    row.JoinType = 1;
    row.Duration = 6;
    Record().JoinActivity(ActivityType::OneOnOne);
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::OneOnOne).EndTime, 0) << "closed: nothing to join";
    Record().SetActivityState(ActivityType::OneOnOne, 1);
    Record().JoinActivity(ActivityType::OneOnOne);
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::OneOnOne).EndTime, Stamp(2026, 6, 10, 18));
}
