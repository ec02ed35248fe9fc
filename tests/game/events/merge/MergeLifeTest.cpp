// The life of the first two merge boards and what an ended board pays out.
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/config/CfgFiles.h"
#include "game/config/HomeTables.h"
#include "game/config/MergeTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "lab/Driver.h"
#include "tests/game/events/LoadedLaunches.h"

#include <gtest/gtest.h>

namespace {

ActivityData& Record() { return PlayerData::GetActivityData(); }

int64_t Stamp(int year, int month, int day, int hour = 0) { return DateTime(year, month, day, hour).Stamp(); }

void Row(MergeItemVo row) { MergeItemCFG::items[std::to_string(row.Id)] = row; }

class MergeLife : public testing::Test {
protected:
    MergeLife() {
        WallClock::Simulate(Stamp(2026, 6, 10, 12));
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(60);
        ActivityListVo& row = ActivityListCFG::items["38"];
        row = {.Id = 38, .StartType = "0", .StartLevel = 45, .Duration = 168, .ActivityType = 38};
        ActivityMgr::Init();
        GameMgr::HadDownloadedActivityList = {38};
        // A coin, a props gift with one weighted prize beside its fixed coins, and a main item that pays nothing.
        Row({.Id = 5, .Type = 1});
        Row({.Id = 13, .Type = 2, .Reward = "2_5"});
        Row({.Id = 14, .Type = 2, .Reward = "2_15"});
        Row({.Id = 17, .Type = 3, .Level = 0, .Reward = "2_100_0_0|11_1_0_1"});
    }

    // The first board's row runs on the calendar's dates (runs apart by "|"), not from a level.
    static void RunOnDates(const std::string& starts, const std::string& ends) {
        ActivityListVo& row = ActivityListCFG::items["38"];
        row.StartType = "4";
        row.StartTime = starts;
        row.EndTime = ends;
        row.Duration = 0;
    }
    static void Open() {
        ActivityMgr::CheckMergeActivity(false);
        ASSERT_TRUE(Record().IsActivityOpening(ActivityType::Merge));
    }
    // The run is over and the player closes its board: its check settles the event, the leftovers follow.
    static void CloseEndedBoard() {
        ActivityMgr::CheckMergeActivity(true);
        ActivityMgr::ShowPreMergeRewards(Unowned([] { ActivityMgr::ShowPreMergeBoxRewards(); }));
    }
    static void EndRun() { WallClock::Simulate(Record().GetActivityInfo(ActivityType::Merge).EndTime + 1000); }
};

}

TEST_F(MergeLife, ARunOpensWithFiveBoxesAFreshBoardAndTheRedDot) {
    Record().MergeShowScore = "1|2|3";
    Record().MergeMultiple = 3;
    Record().MergeGiftCount = 4;
    Open();
    EXPECT_EQ(Record().MergeItemNum, 5);
    EXPECT_EQ(Record().MergeShowScore, "");
    EXPECT_EQ(Record().MergeShowLevel, 1);
    EXPECT_EQ(Record().MergeMultiple, 1) << "x4 and x2 fall back to x1 at every opening";
    EXPECT_EQ(Record().MergeGiftCount, 0);
    EXPECT_EQ(Record().MergeTotalOpenTimes, 1);
    EXPECT_TRUE(ActivityMgr::CheckMergeRedPoint());
    EXPECT_EQ(PrefsU::GetInt("kNewMergeCheckState2"), 1);
    ActivityMgr::AddMergeItems(-2);
    EXPECT_EQ(Record().MergeItemNum, 3);
}

// A clock set past the run's end lets the run go; back inside its dates the same run opens again, and counts once
// among the runs played, where the next dates' run counts as a run of its own.
TEST_F(MergeLife, ARunOpenedAgainAfterAClockWentPastItsEndCountsOnce) {
    RunOnDates("2026-06-01|2026-06-22", "2026-06-15|2026-06-29");
    Open();
    ASSERT_EQ(Record().MergeTotalOpenTimes, 1);
    WallClock::Simulate(Stamp(2026, 6, 17, 12)); // between the two runs
    ActivityMgr::CheckMergeActivity(false);
    CloseEndedBoard();
    ASSERT_FALSE(Record().IsActivityOpening(ActivityType::Merge));
    WallClock::Simulate(Stamp(2026, 6, 11, 12));
    EndRunsAheadOfTheClock(Record());
    Open();
    EXPECT_EQ(Record().MergeTotalOpenTimes, 1) << "the same run, opened again";
    WallClock::Simulate(Stamp(2026, 6, 23, 12));
    ActivityMgr::CheckMergeActivity(false);
    CloseEndedBoard();
    Open();
    EXPECT_EQ(Record().MergeTotalOpenTimes, 2) << "the next dates' run";
}

// A run as long from its opening: a clock set a day past its end lets it go, and the next opens there. Back inside
// the first run, the run met ahead ends and the first opens again to its own end, not to one as long from now.
TEST_F(MergeLife, ARunLetGoEarlyOpensAgainToItsOwnEnd) {
    Open();
    const int64_t end = Record().GetActivityInfo(ActivityType::Merge).EndTime;
    EndRun();
    WallClock::Shift(TimeU::kMsPerDay);
    ActivityMgr::CheckMergeActivity(false);
    CloseEndedBoard();
    Open();
    ASSERT_GT(Record().GetActivityInfo(ActivityType::Merge).EndTime, end) << "the run met ahead";
    WallClock::Simulate(Stamp(2026, 6, 11, 12));
    EndRunsAheadOfTheClock(Record());
    ActivityMgr::CheckMergeActivity(false);
    CloseEndedBoard();
    Open();
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Merge).EndTime, end);
    EXPECT_EQ(Record().MergeItemNum, 5);
}

// A clock set back before the run's true opening ends it as one met ahead, and its board is settled at once. Back on
// the true day the run the player opened runs again to its own end, counted once, where it stayed closed (the first
// boards, whose rows a later opening would give another end) or opened afresh as another run (the later boards).
TEST_F(MergeLife, ARunEndedByAClockSetBackBeforeItsOpeningRunsAgainToItsOwnEnd) {
    Open();
    const int64_t end = Record().GetActivityInfo(ActivityType::Merge).EndTime;
    ASSERT_EQ(Record().MergeTotalOpenTimes, 1);
    WallClock::Simulate(Stamp(2026, 6, 5, 12)); // five days before it opened
    EndRunsAheadOfTheClock(Record());
    ActivityMgr::CheckMergeActivity(false);
    ASSERT_FALSE(Record().IsActivityOpening(ActivityType::Merge)) << "settled at once, as a run met ahead";

    WallClock::Simulate(Stamp(2026, 6, 10, 13)); // back on the true day
    EndRunsAheadOfTheClock(Record());
    ActivityMgr::CheckMergeActivity(false);
    ASSERT_TRUE(Record().IsActivityOpening(ActivityType::Merge));
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Merge).EndTime, end);
    EXPECT_EQ(Record().MergeTotalOpenTimes, 1);
    EXPECT_EQ(Record().MergeItemNum, 5);
    // Once: a later look keeps it as it is.
    ActivityMgr::CheckMergeActivity(false);
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Merge).EndTime, end);
    EXPECT_EQ(Record().MergeTotalOpenTimes, 1);
}

// That run, stood in again, is let go as any run once a clock set past its end has passed it: a later launch back
// inside its days finds it again, to its own end, where its end, noted settled by the first launch, kept it out of
// the runs let go and it stayed closed.
TEST_F(MergeLife, ARunStoodInAgainAfterAClockSetBackIsFoundAgainAfterAClockSetPastItsEnd) {
    Open();
    const int64_t end = Record().GetActivityInfo(ActivityType::Merge).EndTime;
    WallClock::Simulate(Stamp(2026, 6, 5, 12));
    EndRunsAheadOfTheClock(Record());
    ActivityMgr::CheckMergeActivity(false);
    WallClock::Simulate(Stamp(2026, 6, 10, 13));
    EndRunsAheadOfTheClock(Record());
    Open();
    ASSERT_EQ(Record().GetActivityInfo(ActivityType::Merge).EndTime, end);

    WallClock::Simulate(end + 2 * TimeU::kMsPerDay);
    EndRunsAheadOfTheClock(Record());
    ActivityMgr::CheckMergeActivity(false);
    CloseEndedBoard();
    ASSERT_FALSE(Record().IsActivityOpening(ActivityType::Merge));

    WallClock::Simulate(Stamp(2026, 6, 10, 14));
    EndRunsAheadOfTheClock(Record());
    Open();
    EXPECT_EQ(Record().GetActivityInfo(ActivityType::Merge).EndTime, end);
    EXPECT_EQ(Record().MergeTotalOpenTimes, 1);
}

// Launches of a save that opened a board's run of dates, the clock turned between them: each settles what the clock
// has not reached, then the boards' checks run as a visit home runs them, and the save is written then.
class MergeLaunches : public MergeLife {
protected:
    MergeLaunches() {
        RunOnDates("2026-06-01", "2026-06-08");
        ActivityListCFG::items["69"] = {.Id = 69,
                                        .StartType = "4",
                                        .StartLevel = 45,
                                        .StartTime = "2026-06-08",
                                        .EndTime = "2026-06-15",
                                        .ActivityType = 69};
        ActivityMgr::Init();
        GameMgr::HadDownloadedActivityList = {38, 69};
    }
    static void LaunchAt(int64_t now) {
        LoadedLaunches::LaunchAt(now, [] {
            for (int check = 0; check < 2; ++check) {
                ActivityMgr::CheckMergeActivity(false);
                ActivityMgr::CheckMerge6Activity(false);
            }
        });
    }
    static ActivityInfo Orders() { return Record().GetActivityInfo(ActivityType::Merge6); }

    LoadedLaunches::LoadedSave loaded;
};

// The order board's run opened on the 10th, then a launch with the clock set back before that opening, or one past
// the run's end, and back on the true day: the run the clock stands in again recovers its energy from its opening,
// as the honest road's board, where the clock had begun again at the launch back.
TEST_F(MergeLaunches, TheOrderBoardStoodInAgainRecoversItsEnergyFromItsOwnOpening) {
    struct Case {
        const char* what;
        int64_t wrong;
    };
    for (const Case& c : {Case{"set back before its opening", Stamp(2026, 6, 5, 12)},
                          Case{"set past its end", Stamp(2026, 6, 20, 12)}}) {
        SCOPED_TRACE(c.what);
        PlayerData::GetSettledRuns() = {};
        PlayerData::GetOpeningsKept() = {};
        Record().activityInfos[69] = {.Id = 69};
        Record().MergeTotalOpenTimes = 3; // a player of boards before: the first board opened is no longer the second
        LaunchAt(Stamp(2026, 6, 10, 12));
        ASSERT_EQ(Orders().State, ActivityInfo::kOpen);
        const int64_t end = Orders().EndTime;
        ASSERT_EQ(PlayerData::GetMerge6Data().Merge6LastRecoverEndTime, Stamp(2026, 6, 10, 12));
        LaunchAt(Stamp(2026, 6, 11, 12));
        LaunchAt(c.wrong);
        ActivityMgr::CheckMerge6Activity(true); // the visit's closing window of an ended board
        ASSERT_TRUE(Record().IsActivityClosed(ActivityType::Merge6)) << "the launch let the run go";

        LaunchAt(Stamp(2026, 6, 11, 13));
        ASSERT_EQ(Orders().State, ActivityInfo::kOpen);
        EXPECT_EQ(Orders().EndTime, end);
        EXPECT_EQ(PlayerData::GetMerge6Data().Merge6LastRecoverEndTime, Stamp(2026, 6, 10, 12));
    }
}

// One launch with the clock a day ahead, inside the order board's run, which it opens, then the true day before it and
// the true day in the run: the run that launch ended as met ahead opens when the clock truly reaches it, its energy
// counting from that opening, as on the honest road, and not from the wrong launch's, the save's last, whose clock
// alone stood ahead of the launch back (a launch weeks ahead before it is one the clock of that launch stood before,
// and forgot). Set back before both of two launches, that launch back is taken for the wrong one, as where the save
// opened the run truly: the board stood in again, above.
TEST_F(MergeLaunches, TheOrderBoardMetAheadCountsItsEnergyFromItsTrueOpening) {
    const auto play = [](const std::vector<int64_t>& launches) {
        PlayerData::GetSettledRuns() = {};
        PlayerData::GetOpeningsKept() = {};
        Record().activityInfos[69] = {.Id = 69};
        Record().MergeTotalOpenTimes = 3;
        PlayerData::GetMerge6Data() = {};
        for (const int64_t at : launches) LaunchAt(at);
        EXPECT_EQ(Orders().State, ActivityInfo::kOpen);
        return std::pair(Orders().EndTime, Json::Write(PlayerData::GetMerge6Data()));
    };
    // Played on the days before too, as a save is: the record of launches holds more than the last two.
    const int64_t before = Stamp(2026, 6, 7, 12), back = Stamp(2026, 6, 7, 13), trueDay = Stamp(2026, 6, 9, 12);
    const std::vector<int64_t> daysBefore{Stamp(2026, 6, 5, 12), Stamp(2026, 6, 6, 12), before};
    const auto honest = play({daysBefore[0], daysBefore[1], before, back, trueDay});
    ASSERT_EQ(PlayerData::GetMerge6Data().Merge6LastRecoverEndTime, trueDay);
    for (const std::vector<int64_t>& wrong : {std::vector<int64_t>{Stamp(2026, 6, 9, 10)},
                                              std::vector<int64_t>{Stamp(2026, 7, 20, 3), Stamp(2026, 6, 9, 10)}}) {
        SCOPED_TRACE(wrong.size() == 1 ? "a day ahead" : "weeks ahead, then a day ahead");
        std::vector<int64_t> launches = daysBefore;
        launches.insert(launches.end(), wrong.begin(), wrong.end());
        launches.insert(launches.end(), {back, trueDay});
        EXPECT_EQ(play(launches), honest);
        EXPECT_EQ(PlayerData::GetMerge6Data().Merge6LastRecoverEndTime, trueDay);
    }
}

// The order board's run opened on the 10th, its energy short of full, and the save's other waits began then too (two
// lives short, a card gift sent); a launch with the clock set back inside that run, days before the save's moment
// (after a launch a month ahead and back too), starts each again there. Back past
// the save's moment, that clock was the wrong one: each counts from the moment the save had, as on the honest road,
// where the energy's clock began days before the true one; so after a launch ahead whose true launch back came within
// the hour of the save's last, where the launch ahead had pushed the earlier launch out of the record and the clock
// set back began no stretch. Where the clock goes on from the launch set back (it was the true one), each counts from
// there.
TEST_F(MergeLaunches, TheWaitsCountFromTheSavesMomentOnceAClockSetBackIsBack) {
    struct Case {
        const char* what;
        int64_t ahead, next, counts;
        int64_t backFromAhead = Stamp(2026, 6, 11, 14);
    };
    const int64_t began = Stamp(2026, 6, 10, 12), back = Stamp(2026, 6, 9, 8);
    const auto waits = [] {
        const PlayerCardData& cards = PlayerData::GetPlayerCardData();
        return std::vector<int64_t>{PlayerData::GetMerge6Data().Merge6LastRecoverEndTime,
                                    PlayerData::LifeRecoverStartTime(), cards.LastSendCardTimeStamp,
                                    cards.LastRequestCardTimeStamp};
    };
    for (const Case& c :
         {Case{"back on the true day", 0, Stamp(2026, 6, 11, 14), began},
          Case{"after a launch a month ahead and back", Stamp(2026, 7, 10, 23), Stamp(2026, 6, 11, 16), began},
          Case{"after a launch a month ahead and back within the hour", Stamp(2026, 7, 10, 23), Stamp(2026, 6, 11, 16),
               began, Stamp(2026, 6, 11, 12) + 40 * 60'000},
          Case{"the clock set back was the true one", 0, Stamp(2026, 6, 9, 14), back}}) {
        SCOPED_TRACE(c.what);
        PlayerData::GetSettledRuns() = {};
        PlayerData::GetOpeningsKept() = {};
        Record().activityInfos[69] = {.Id = 69};
        Record().MergeTotalOpenTimes = 3;
        LaunchAt(began);
        ASSERT_EQ(Orders().State, ActivityInfo::kOpen);
        PlayerData::SetLifeCount(3);
        PlayerData::SetLifeRecoverStartTime(began);
        PlayerCardData& cards = PlayerData::GetPlayerCardData();
        cards.LastSendCardTimeStamp = cards.LastRequestCardTimeStamp = began;
        cards.SaveData();
        LaunchAt(Stamp(2026, 6, 11, 12));
        if (c.ahead > 0) {
            LaunchAt(c.ahead);
            LaunchAt(c.backFromAhead);
        }
        ASSERT_EQ(waits(), std::vector<int64_t>(4, began));
        LaunchAt(back);
        ASSERT_EQ(waits(), std::vector<int64_t>(4, back)) << "each began again there";

        LaunchAt(c.next);
        EXPECT_EQ(waits(), std::vector<int64_t>(4, c.counts));
        EXPECT_EQ(Orders().State, ActivityInfo::kOpen);
    }
}

// A save launched on the 10th and the 11th, past the first board's run of the 1st to the 8th without opening it; a
// launch set back into that run opens it. Back past the save's moment, that run ran on no road the player had, and
// its end has passed: it is settled at that launch, where it stood open past its end until a visit's closing window.
// The same after a launch far ahead before the one set back. Where the clock goes on from the launch set back (it was
// the true one), the run ended there waits for its board's closing, as any run the player left.
TEST_F(MergeLaunches, ARunOpenedAtAClockSetBackIntoDaysTheSavePassedIsSettledOnceTheClockIsBack) {
    struct Case {
        const char* what;
        int64_t ahead, back;
        bool settled;
    };
    for (const Case& c : {Case{"back on the true day", 0, Stamp(2026, 6, 11, 13), true},
                          Case{"after a launch far ahead", Stamp(2026, 8, 20, 12), Stamp(2026, 6, 11, 13), true},
                          Case{"the clock set back was the true one", 0, Stamp(2026, 6, 9, 12), false}}) {
        SCOPED_TRACE(c.what);
        PlayerData::GetSettledRuns() = {};
        PlayerData::GetOpeningsKept() = {};
        Record().activityInfos[38] = {.Id = 38};
        LaunchAt(Stamp(2026, 6, 10, 12));
        LaunchAt(Stamp(2026, 6, 11, 12));
        if (c.ahead > 0) LaunchAt(c.ahead);
        ASSERT_FALSE(Record().IsActivityOpening(ActivityType::Merge));
        LaunchAt(Stamp(2026, 6, 5, 12));
        ASSERT_TRUE(Record().IsActivityOpening(ActivityType::Merge)) << "the run of the days the clock stands in";

        LaunchAt(c.back);
        EXPECT_EQ(Record().IsActivityClosed(ActivityType::Merge), c.settled);
    }
}

// Launches of a loaded save on a board of two date windows with days between them, each checking the board and
// closing it once its run is over. The save opened the first window's run on the 8th and lived past that opening; a
// launch with the clock set back before it takes that opening for one made ahead. Back on the true dates the run the
// player is in counts once among the runs played, after each launch, as on the honest road: the set-back clock, inside
// the window, opened the same run again, which its stretch's settling took for one of days the save never opened, and
// with the true opening taken out too the run counted none (and a later launch back from a year ahead counted it
// again, once too many); a launch past the run's end that let it go, then one set back before the window, took the
// run's let-go mark with its opening, so the true clock back inside it counted it twice.
TEST_F(MergeLife, TheRunThePlayerIsInCountsOnceAfterAClockSetBackBeforeItsOpening) {
    RunOnDates("2026-06-04|2026-06-29", "2026-06-18|2026-07-13");
    const auto launchAt = [](int64_t now) {
        LoadedLaunches::LaunchAt(now, [now] {
            for (int check = 0; check < 3; ++check) {
                ActivityMgr::CheckMergeActivity(false);
                const int64_t end = Record().GetActivityInfo(ActivityType::Merge).EndTime;
                if (end >= 1 && end < now) CloseEndedBoard();
            }
        });
    };
    struct Launch {
        int64_t at;
        int runs; // played, after it
    };
    struct Case {
        const char* what;
        std::vector<Launch> launches;
    };
    const int64_t end = Stamp(2026, 6, 18, 0);
    for (const Case& c :
         {Case{"set back inside the window, then a year ahead and back",
               {{Stamp(2026, 6, 5, 16), 1},
                {Stamp(2026, 6, 11, 13), 1},
                {Stamp(2027, 6, 11, 12), 1},
                {Stamp(2026, 6, 11, 14), 1}}},
          Case{"past the run's end, then set back before the window",
               {{Stamp(2026, 6, 25, 12), 1}, {Stamp(2026, 6, 2, 12), 0}, {Stamp(2026, 6, 11, 13), 1}}}}) {
        SCOPED_TRACE(c.what);
        LoadedLaunches::LoadedSave loaded;
        PlayerData::GetSettledRuns() = {};
        PlayerData::GetOpeningsKept() = {};
        Record().activityInfos[38] = {.Id = 38};
        Record().MergeTotalOpenTimes = 0;
        for (const int64_t at : {Stamp(2026, 6, 8, 12), Stamp(2026, 6, 10, 12), Stamp(2026, 6, 11, 12)}) launchAt(at);
        ASSERT_EQ(Record().MergeTotalOpenTimes, 1);
        for (const Launch& launch : c.launches) {
            launchAt(launch.at);
            EXPECT_EQ(Record().MergeTotalOpenTimes, launch.runs) << TimeU::UtcStampText(launch.at);
        }
        EXPECT_TRUE(Record().IsActivityOpening(ActivityType::Merge));
        EXPECT_EQ(Record().GetActivityInfo(ActivityType::Merge).EndTime, end);
        launchAt(Stamp(2026, 6, 29, 12));
        EXPECT_EQ(Record().MergeTotalOpenTimes, 2) << "the next window's run";
    }
}

TEST_F(MergeLife, WithoutItsArtTheRunWaitsAndFetches) {
    GameMgr::HadDownloadedActivityList = {};
    ActivityMgr::CheckMergeActivity(false);
    EXPECT_TRUE(Record().IsActivityClosed(ActivityType::Merge));
}

TEST_F(MergeLife, AnEndedBoardPaysItsItemsStoresAndBoxesOnceAndIsCleared) {
    Open();
    // A coin, a bubble (settled as the first coin whatever it holds), a main item, and a store with a gift and a coin.
    Record().MergeShowScore = "13|5_-1|5|0";
    Record().MergeSaveID = "2_17,14+13";
    Record().MergeItemNum = 150;
    EndRun();
    const int coins = PlayerData::GoldCoin();
    ActivityMgr::CheckMergeActivity(false); // a home start after the end notes, and keeps the board
    EXPECT_EQ(Record().MergeShowScore, "13|5_-1|5|0");
    CloseEndedBoard();
    // 5 + 5 + 100 (the gift's fixed part) + 15 + 5.
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 130);
    EXPECT_TRUE(Record().IsActivityClosed(ActivityType::Merge));
    EXPECT_EQ(Record().MergeShowScore, "");
    EXPECT_EQ(Record().MergeItemNum, 0);
    // A second closing, or a check after a restart, finds nothing left to pay.
    CloseEndedBoard();
    ActivityMgr::CheckMergeActivity(false);
    CloseEndedBoard();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 130);
}

// The account's other device settled the same ended run, and its note came with its copy: the board kept here is
// cleared for nothing more. The run after it pays its own.
TEST_F(MergeLife, AnEndedBoardTheOtherDeviceSettledIsClearedHereForNothing) {
    Open();
    Record().MergeShowScore = "14|0";
    Record().MergeItemNum = 3;
    const int64_t end = Record().GetActivityInfo(ActivityType::Merge).EndTime;
    PlayerData::NoteRunPaid(ActivityType::Merge, "2_15", 0, end);
    EndRun();
    const int coins = PlayerData::GoldCoin();
    CloseEndedBoard();
    EXPECT_EQ(PlayerData::GoldCoin(), coins);
    EXPECT_TRUE(Record().IsActivityClosed(ActivityType::Merge));
    EXPECT_EQ(Record().MergeShowScore, "");

    WallClock::Simulate(end + 8 * TimeU::kMsPerDay);
    Open();
    Record().MergeShowScore = "14|0";
    Record().MergeItemNum = 3;
    EndRun();
    CloseEndedBoard();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 15);
}

TEST_F(MergeLife, LeftoversNotedBeforeAKillAreNotedAgainAfterIt) {
    Open();
    Record().MergeShowScore = "14|0";
    Record().MergeItemNum = 3;
    EndRun();
    ActivityMgr::CheckMergeActivity(false);
    // Killed here: the notes lived in memory only, the board is still saved.
    MergeGen::LeftoversOf(ActivityType::Merge) = {};
    const int coins = PlayerData::GoldCoin();
    CloseEndedBoard();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 15);
    EXPECT_EQ(Record().MergeShowScore, "");
}

TEST_F(MergeLife, UnspentBoxesBecomeABoosterThatGrowsWithTheirNumber) {
    const std::pair<int, std::string_view> cases[] = {
        {1, "21_0_900"}, {100, "21_0_900"}, {101, "21_0_1800"}, {200, "21_0_1800"}, {201, "21_0_3600"}};
    for (const auto& [boxes, booster] : cases) EXPECT_EQ(ActivityMgr::GetPreMergeBoxRewardStr(boxes), booster) << boxes;
    EXPECT_EQ(ActivityMgr::GetPreMergeBoxRewardIdx(201), 3);
}

TEST_F(MergeLife, TheWhichGenerationQueriesFollowTheirOrders) {
    Record().SetActivityState(ActivityType::Merge2, ActivityInfo::kFinished);
    Record().SetActivityState(ActivityType::Merge, ActivityInfo::kOpen);
    EXPECT_EQ(MergeU::GetCurOpenMerge(), ActivityType::Merge);
    EXPECT_EQ(MergeU::GetCurOpeningMerge(), ActivityType::Merge);
    Record().SetActivityState(ActivityType::Merge, ActivityInfo::kClosed);
    EXPECT_EQ(MergeU::GetCurOpenMerge(), ActivityType::Merge2);
    EXPECT_EQ(MergeU::GetCurOpeningMerge(), ActivityType::None);
    EXPECT_TRUE(MergeU::IsOnMerge());
    EXPECT_FALSE(MergeU::HaveOpeningMerge());
}

TEST_F(MergeLife, AGiftBoxGivesItsFixedPartAndOneWeightedPrize) {
    for (int i = 0; i < 20; ++i) {
        const RewardConfigSet set = MergeU::GetMergeBoxRewardConfigSet("2_100_0_0|11_1_0_3|12_1_0_1");
        ASSERT_EQ(set.Count(), 2);
        EXPECT_EQ(set.rewardConfigList[0].itemId, 2);
        EXPECT_TRUE(set.rewardConfigList[1].itemId == 11 || set.rewardConfigList[1].itemId == 12);
    }
}

TEST_F(MergeLife, AnOldInstallsBoardIsTakenOverFromTheOtherGenerationOnce) {
    const struct {
        std::string_view version;
        int64_t end;
        int key;
        bool copies;
    } cases[] = {{"1.9.3", MergeGen::kSplitEnd, 0, true},
                 {"", MergeGen::kSplitEnd - 1, 0, true},
                 {"1.10.0", MergeGen::kSplitEnd, 0, false},
                 {"1.9.3", MergeGen::kSplitEnd + 1, 0, false},
                 {"1.9.3", MergeGen::kSplitEnd, 1, false}};
    for (const auto& c : cases) {
        ActivityData& data = Record();
        data.OpenActivity(ActivityType::Merge, c.end);
        PrefsU::SetInt("kNewMergeCheckState2", c.key);
        data.MergeShowScore = "1";
        data.Merge2ShowScore = "5|0_0_2";
        data.Merge2ShowLevel = 6;
        data.Merge2GetBigReward = true;
        data.Vertical2EndlessGiftStep = 3;
        EXPECT_EQ(MergeGen::CopyOtherBoardOnce(data, MergeGen::kGen1, c.version), c.copies) << c.version << c.end;
        EXPECT_EQ(data.MergeShowScore, c.copies ? "5|0_0_2" : "1");
        if (!c.copies) continue;
        EXPECT_EQ(data.MergeShowLevel, 6);
        EXPECT_TRUE(data.MergeGetBigReward);
        EXPECT_EQ(data.VerticalEndlessGiftStep, 3);
        EXPECT_EQ(PrefsU::GetInt("kNewMergeCheckState2"), 1);
        EXPECT_FALSE(MergeGen::CopyOtherBoardOnce(data, MergeGen::kGen1, c.version)) << "once an install";
    }
}

// A look of a board's calendar that a run of the board overlaps is taken by that run: the run opens inside the look's
// window, a day after it opens at least (the look's art downloads first), and wears the look, so a player who plays
// every day meets it. A year in which no run of the board meets the holiday has no run to wear it.
TEST(MergeLooks, EveryLookThatARunOfItsBoardOverlapsIsTakenByThatRun) {
    Driver driver;
    CfgFiles::LoadAll();
    ActivityMgr::Init();
    constexpr int64_t kDayMs = 24 * 3600 * 1000;
    int taken = 0;
    for (const ActivityListVo& row : ActivityListCFG::Rows()) {
        const ActivityType board{row.ActivityType};
        if (!MergeU::IsMergeActivity(board)) continue;
        const int64_t first = DateTime::Parse(row.StartTime).Ticks();
        const int64_t runMs = int64_t{row.Duration} * 3600 * 1000;
        for (const std::string& window : Strings::Split(row.Theme, '|')) {
            if (window.empty()) continue;
            const std::vector<std::string> parts = Strings::Split(window, ',');
            ASSERT_EQ(parts.size(), 3u) << window;
            const int64_t from = DateTime::Parse(parts[1]).Stamp(), to = DateTime::Parse(parts[2]).Stamp();
            // The last run to open before the window closes; none reaches into the window when that one ended
            // before it.
            const int64_t opens =
                TimeU::GetPeriodicOpenStartTime(first, row.StartInterval, false, DateTime::FromStamp(to));
            if (opens + runMs <= from) continue;
            ++taken;
            EXPECT_GE(opens, from + kDayMs) << "board " << int(board) << ", look " << window;
            EXPECT_EQ(int(GameMgr::ThemeAt(board, opens)), Strings::ParseInt(parts[0]).value_or(-1))
                << "board " << int(board) << ", look " << window;
        }
    }
    EXPECT_GT(taken, 0);
}
