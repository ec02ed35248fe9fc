// What a level start, a won level and a new day hand the live events, and the simple feature checks around them.
#include "engine/core/Time.h"
#include "game/config/HomeTables.h"
#include "game/config/LevelTables.h"
#include "game/config/MissionTables.h"
#include "game/config/RewardTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gmock/gmock.h>

namespace {

// Drives the live events through one level's life with no scene: the per-level counters in GameMgr
// are filled by hand, an ActivityMgr entry point is called, and the outcome is read back from the
// player's event data and from ActivityMgr's own statics. EntryInNewLevel stands for the start of
// a level, CollectActivityItems for winning it, SetNewDay for the change of date, and the Check
// functions decide whether a single feature is on. These counters and records are global, so a
// test that loops over cases sets them again in each round. Times hang on a simulated clock, which
// the fixture starts before anything asks for the present time.
ActivityData& Events() { return PlayerData::GetActivityData(); }

// The end time is reckoned from the clock at the moment of the call, one day ahead, so the event
// stays within its time for the whole test. State 1 suits most tests; the level pass is opened
// with 3 instead.
void Open(ActivityType type, int state = 1) {
    Events().SetActivityState(type, state);
    Events().SetActivityEndTime(type, TimeU::Now() + TimeU::kMsPerDay);
}

// Being open is not enough for an event such as OneOnOne: it takes nothing from a level until its
// type stands in this list. The type is appended without a look for duplicates, so a loop that
// marks the same event twice leaves it in the list twice.
void MarkDownloaded(ActivityType type) { GameMgr::HadDownloadedActivityList.push_back(int(type)); }

// Sets up a player at level 40 on a fixed date. The clock comes first and ActivityMgr::Init last,
// so that Init finds the time, the player data and the reward rows in place.
class LevelResults : public testing::Test {
protected:
    LevelResults() {
        WallClock::Simulate(DateTime(2026, 6, 10, 12).Stamp());
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(40);
        // These two rows give the multipliers behind the expected gains: an ordinary level here
        // takes row 1 and doubles, so 4 energy becomes 8, while the rescue scene takes row 6 and
        // triples, so 1 energy becomes 3.
        LevelRewardCFG::items["1"] = {.LevelDifficultyType = 1, .Multiply = 2};
        LevelRewardCFG::items["6"] = {.LevelDifficultyType = 6, .Multiply = 3};
        ActivityMgr::Init();
    }
};

}

TEST_F(LevelResults, OnlyTheRedCollectEventIsFedWhenBothRun) {
    Open(ActivityType::CollectRed);
    Open(ActivityType::CollectPlane);
    GameMgr::clearRedJewelCountInOneLevel = 3;
    GameMgr::generatePlaneCountInOneLevel = 2;
    ActivityMgr::CollectActivityItems();
    // Handing items over empties their counter. The plane count is left as it was, not dropped,
    // which is why the next call can still deliver it.
    EXPECT_EQ(GameMgr::clearRedJewelCountInOneLevel, 0);
    EXPECT_EQ(GameMgr::generatePlaneCountInOneLevel, 2);
    // Without red items the plane event takes its turn.
    ActivityMgr::CollectActivityItems();
    EXPECT_EQ(GameMgr::generatePlaneCountInOneLevel, 0);
}

TEST_F(LevelResults, DoubleTimeDoublesWhatEventsGetButNotTheRecordedGain) {
    struct Case {
        bool doubled;
        int energy;
        int picks;
    };
    // Energy is 4 collected times the difficulty's 2, so 8, and 16 in double time. Picks start
    // from 1, giving 2 and then 4.
    for (const Case c : {Case{false, 2 * 4, 2}, Case{true, 2 * 2 * 4, 2 * 2}}) {
        SCOPED_TRACE(c.doubled ? "double time" : "plain");
        // Times are in milliseconds, so double time runs for one more second of the simulated
        // clock; an end time of 0 lies in the past and means none.
        Events().LevelDoubleRewardEndTime = c.doubled ? TimeU::Now() + 1000 : 0;
        // The stored counts outlast a round, so they go back to zero here; otherwise the second
        // case would start from the first one's gains.
        Events().OneOnOneEnergyCount = 0;
        Events().MPPickCount = 0;
        Events().OneOnOneState = 1;
        for (const ActivityType type : {ActivityType::OneOnOne, ActivityType::MysteriousPalace}) {
            Open(type);
            MarkDownloaded(type);
        }
        // Filled again in each round, because collecting hands the energy over and leaves the
        // counter at 0.
        GameMgr::oneOnOneEnergyCountInOneLevel = 4;
        ActivityMgr::CheckDoubleTime();
        ActivityMgr::EntryInNewLevel();
        ActivityMgr::CollectActivityItems();
        // The recorded gain is 8 in both rounds although the player gets 16 in the second. Whoever
        // shows this number has to apply the doubling separately.
        EXPECT_EQ(ActivityMgr::levelOneOnOneNum, 2 * 4);
        EXPECT_EQ(Events().OneOnOneEnergyCount, c.energy);
        EXPECT_EQ(ActivityMgr::MPGottenPickCount, 2);
        // The picks keep the same split: the recorded count stays 2, and this flag tells whether
        // the player was given twice that.
        EXPECT_EQ(ActivityMgr::IsMPGottenPickDouble, c.doubled);
        EXPECT_EQ(Events().MPPickCount, c.picks);
    }
}

TEST_F(LevelResults, AWonLevelReachesEveryOpenEventOnceAndDoubleTimeDoublesEach) {
    // The loop value is both the switch for double time and the factor in the expected totals.
    for (const int doubling : {1, 2}) {
        SCOPED_TRACE(doubling);
        Events().LevelDoubleRewardEndTime = doubling == 2 ? TimeU::Now() + 1000 : 0;
        Events().OneOnOneState = 1;
        Events().OneOnOneEnergyCount = 0;
        Events().MPPickCount = 0;
        PlayerData::GetRescue24Data().SetRescue24ItemCount(0);
        PlayerData::GetLevelPassData().KeyCount = 0;
        PlayerData::GetLevelPassData().LevelCount = 0;
        PlayerData::GetLevelPassData().RankId = "rank";
        for (const ActivityType type : {ActivityType::OneOnOne, ActivityType::MysteriousPalace, ActivityType::Rescue24,
                                        ActivityType::Merge, ActivityType::SuperColor}) {
            Open(type);
            MarkDownloaded(type);
        }
        // The level pass is not marked as downloaded, unlike the five above, and still gets its
        // keys.
        Open(ActivityType::LevelPass2, 3);
        GameMgr::oneOnOneEnergyCountInOneLevel = 4;
        ActivityMgr::CheckDoubleTime();
        ActivityMgr::EntryInNewLevel();
        // Cleared after the level start and just before collecting, so the 2 expected below is the
        // gain of this level alone.
        ActivityMgr::levelMergeNum = 0;
        EXPECT_TRUE(ActivityMgr::CollectActivityItems()) << "the level pass took keys";
        // The difficulty's multiplier is 2.
        EXPECT_EQ(Events().OneOnOneEnergyCount, doubling * 2 * 4);
        EXPECT_EQ(Events().MPPickCount, doubling * 2);
        EXPECT_EQ(PlayerData::GetRescue24Data().Rescue24ItemCount, doubling * 2);
        // As with the energy, the recorded number leaves double time out: 2 in both rounds, while
        // the stored count is 2 and then 4.
        EXPECT_EQ(ActivityMgr::Rescue24CollectNum, 2);
        EXPECT_EQ(PlayerData::GetLevelPassData().KeyCount, doubling * 2);
        // Levels are counted one by one; neither the difficulty nor double time multiplies them,
        // unlike the keys.
        EXPECT_EQ(PlayerData::GetLevelPassData().LevelCount, 1);
        EXPECT_EQ(ActivityMgr::levelMergeNum, 2);
        EXPECT_EQ(ActivityMgr::superColorAddNum, 1);
        EXPECT_EQ(GameMgr::oneOnOneEnergyCountInOneLevel, 0) << "handed over";
    }
}

TEST_F(LevelResults, EventsWhoseContentIsMissingTakeNothing) {
    // Open and switched on, but not marked as downloaded: that alone keeps both the stored energy
    // and the recorded gain at 0.
    Open(ActivityType::OneOnOne);
    Events().OneOnOneState = 1;
    GameMgr::oneOnOneEnergyCountInOneLevel = 4;
    ActivityMgr::CollectActivityItems();
    EXPECT_EQ(Events().OneOnOneEnergyCount, 0);
    EXPECT_EQ(ActivityMgr::levelOneOnOneNum, 0);
    // The rescue scene takes the rescue difficulty's multiplier.
    MarkDownloaded(ActivityType::OneOnOne);
    // One unit tells the two multipliers apart: row 6 makes it 3, where row 1 would make it 2.
    GameMgr::oneOnOneEnergyCountInOneLevel = 1;
    ActivityMgr::CollectActivityItems_Rescue();
    EXPECT_EQ(ActivityMgr::levelOneOnOneNum, 3);
}

TEST_F(LevelResults, TheHamburgerCupMultipliesByTheStreakBeforeTheLevel) {
    Open(ActivityType::LevelCup2);
    MarkDownloaded(ActivityType::LevelCup2);
    Events().LevelHamburgerCupStart = 1;
    // Each pair is a streak and its gain. With the difficulty's 2 taken out, the streaks 0, 1, 3
    // and 5 multiply by 1, 1, 10 and 100.
    for (const auto [streak, gain] : {std::pair{0, 2}, {1, 2}, {3, 20}, {5, 200}}) {
        SCOPED_TRACE(streak);
        // The gain follows the count from before the level, so that one is set directly and no
        // level start is played.
        Events().LevelHamburgerCupStreakPreCount = streak;
        ActivityMgr::CollectActivityItems();
        // The number is written anew for each level, not added up: the second pass expects 2
        // again, though nothing cleared the first 2.
        EXPECT_EQ(ActivityMgr::LevelHamburgerCupAddNum, gain);
    }
}

TEST_F(LevelResults, ALevelStartTakesTheStreakSnapshots) {
    ActivityData& data = Events();
    data.WinningStreakCount = 2;
    data.SuperColorState = 2;
    data.SuperColorWinStreakCount = 10;
    ActivityMgr::superColorAddNum = 1;
    // Starting a level moves each streak into its snapshot and zeroes the running count. A level
    // that is never finished therefore leaves 0 in the count and the old streak in the snapshot,
    // which is what the super colour's repair later relies on.
    ActivityMgr::EntryInNewLevel();
    EXPECT_EQ(data.WinningStreakPreCount, 2);
    EXPECT_EQ(data.WinningStreakCount, 0);
    // State 2 with a streak of 10 makes this level a super colour one. The streak of 10 is then
    // kept in two places, the static and the saved record.
    EXPECT_TRUE(GameMgr::isSuperColor);
    EXPECT_EQ(ActivityMgr::lastSuperColorNum, 10);
    EXPECT_EQ(data.SuperColorRecordWinStreakCount, 10);
    EXPECT_EQ(data.SuperColorWinStreakCount, 0);
    // The mark left from the level before is cleared at the start, so the 0 after the next
    // collecting shows that nothing was added while the event was closed.
    EXPECT_EQ(ActivityMgr::superColorAddNum, 0);
    // A won level only marks the super colour when its event is not closed.
    ActivityMgr::CollectActivityItems();
    EXPECT_EQ(ActivityMgr::superColorAddNum, 0);
    Open(ActivityType::SuperColor);
    ActivityMgr::CollectActivityItems();
    EXPECT_EQ(ActivityMgr::superColorAddNum, 1);
}

TEST_F(LevelResults, ANewDayClearsTheDailyCountsOfEventsThatAreNotClosed) {
    Open(ActivityType::Spin);
    Events().SetActivityDailyPopupTimes(ActivityType::Spin, 2);
    Events().SetActivityDailyPopupTimes(ActivityType::RemoveAds, 2);
    // OneOnOne is not opened here, yet its open times drop from 3 to 0, as does the counter in the
    // prefs. Only the daily popup count depends on the state: Spin's is cleared and RemoveAds
    // keeps its 2.
    Events().SetActivityOpenTimes(ActivityType::OneOnOne, 3);
    PrefsU::SetInt("kOpen1v1Times", 4);
    ActivityMgr::isLevelFirstFailedToday = true;
    ActivityMgr::SetNewDay();
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::Spin).PopupDailyTimes, 0);
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::RemoveAds).PopupDailyTimes, 2);
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::OneOnOne).OpenTimes, 0);
    EXPECT_EQ(PrefsU::GetInt("kOpen1v1Times"), 0);
    EXPECT_FALSE(ActivityMgr::isLevelFirstFailedToday);
}

TEST_F(LevelResults, AWinResetsTheFailedTriesOfOpenEventsAndCountsTheCoinChallenge) {
    Open(ActivityType::CoinChallenge);
    Events().SetActivityStartFailedTimes(ActivityType::CoinChallenge, 3);
    Events().SetActivityStartFailedTimes(ActivityType::Spin, 3);
    // Of the two events with 3 failed tries, only the open one is reset. The same call also adds
    // the won level to the coin challenge.
    ActivityMgr::UnlockNewLevel();
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::CoinChallenge).StartFailedTimes, 0);
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::Spin).StartFailedTimes, 3);
    EXPECT_EQ(Events().coinChallengeCount, 1);
}

TEST_F(LevelResults, TheTeamTournamentHonoursTheRemoteSwitch) {
    EXPECT_FALSE(ActivityMgr::IsTeamTournamentForceClosed());
    // With no entry the tournament counts as allowed; a value of 1 closes it, whatever the event's
    // own state.
    ActivityMgr::forceCloseActivitys[ActivityType::TeamTournament] = 1;
    EXPECT_TRUE(ActivityMgr::IsTeamTournamentForceClosed());
}

// --- The simple feature checks. ---

TEST_F(LevelResults, PlainFeaturesFollowTheirOpenRule) {
    // The row is written after ActivityMgr::Init, so the check has to read the table when it is
    // called. The start level itself counts as reached: closed at 40, open at 41.
    ActivityListCFG::items["2"] = {.Id = 2, .StartType = "0", .StartLevel = 41};
    ActivityMgr::CheckSpinActivity();
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::Spin).State, 0);
    PlayerData::SetMaxUnlockLevelId(41);
    ActivityMgr::CheckSpinActivity();
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::Spin).State, 1);
    PlayerData::SetMaxUnlockLevelId(40);
    // The check works both ways: an open feature is closed again once the level no longer meets
    // the rule.
    ActivityMgr::CheckSpinActivity();
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::Spin).State, 0);
}

TEST_F(LevelResults, TheWinStreakOpensAtOneAndItsRewardsStopAtTheThirdRow) {
    ActivityListCFG::items["7"] = {.Id = 7, .StartType = "0"};
    WinningStreakCFG::items["3"] = {.Id = 3, .Props = "21_1|22_1"};
    ActivityMgr::CheckWinningStreakActivity();
    EXPECT_EQ(Events().WinningStreakCount, 1);
    EXPECT_EQ(Events().WinningStreakStartLv, 40);
    // A streak of 5 is beyond the highest row, so row 3 is used. Its two entries, parted by a bar,
    // become two rewards in the order they are written.
    Events().WinningStreakCount = 5;
    ActivityMgr::SetWinningStreakRewards();
    ASSERT_EQ(LevelSceneMgr::winningStreakRewards.size(), 2u);
    EXPECT_EQ(LevelSceneMgr::winningStreakRewards[1].itemId, 22);
    ActivityListCFG::items["7"].StartLevel = 99;
    Events().SetActivityState(ActivityType::WinningStreak, 0);
    ActivityMgr::CheckWinningStreakActivity();
    // A closed win streak is marked by -1, which keeps it apart from an open one whose count a
    // level start has set to 0.
    EXPECT_EQ(Events().WinningStreakCount, -1);
}

TEST_F(LevelResults, TheSuperColourRepairsAnInterruptedLevel) {
    struct Case {
        int state;
        int count;
        int record;
        int stateAfter;
        int countAfter;
        bool failed;
    };
    // The level start explains the cases: it moves the count into the record, so a count of 0
    // beside a record means the level never ended. With state 2 and a record of 10 the activation
    // was used up and counts as failed; with state 1 and a record of 4 the player gets the 4 back.
    // A count of 10 beside a record of 10 was not interrupted and stays.
    const Case cases[] = {
        {2, 0, 10, 1, 0, true},                            // an activated level was interrupted: the activation is lost
        {2, 0, 9, 1, 0, false},                            // inconsistent: reset, but no failure
        {2, 10, 10, 2, 10, false}, {1, 0, 4, 1, 4, false}, // a collecting level was interrupted: the count comes back
        {0, 3, 3, 1, 0, false},                            // open but off
    };
    ActivityListCFG::items["34"] = {.Id = 34, .StartType = "0"};
    MarkDownloaded(ActivityType::SuperColor);
    Open(ActivityType::SuperColor);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.count << " " << c.record);
        ActivityData& data = Events();
        data.SuperColorState = c.state;
        data.SuperColorWinStreakCount = c.count;
        data.SuperColorRecordWinStreakCount = c.record;
        // The first case raises this flag, so it is lowered before each check to show what that
        // check alone does.
        data.SuperColorHasFailedAfterActivation = false;
        ActivityMgr::CheckSuprColorActivity();
        EXPECT_EQ(data.SuperColorState, c.stateAfter);
        EXPECT_EQ(data.SuperColorWinStreakCount, c.countAfter);
        EXPECT_EQ(data.SuperColorHasFailedAfterActivation, c.failed);
    }
}

TEST_F(LevelResults, NewPlayerTasksWaitForTheRescueEventAndCountWhatIsReached) {
    ActivityListCFG::items["31"] = {.Id = 31, .StartType = "0"};
    NewFriendTaskCFG::items["1"] = {.Id = 1, .TaskType = 1, .TargetNum = 20};
    NewFriendTaskCFG::items["2"] = {.Id = 2, .TaskType = 3, .TargetNum = 45};
    // Claims are bits of a 64-bit mask, and 65 is 64 + 1, so this id falls on bit 1 together with
    // id 1.
    NewFriendTaskCFG::items["65"] = {.Id = 65, .TaskType = 5, .TargetNum = 30};
    NewFriendTaskCFG::items["9"] = {.Id = 9, .TaskType = 6, .TargetNum = 50};
    // While the rescue event is open the tasks stay closed, although their own rule is met;
    // closing it is enough for the next check to open them.
    Open(ActivityType::Rescue24);
    ActivityMgr::CheckNewFriendTaskActivity();
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::NewFriendTask).State, 0);
    Events().SetActivityState(ActivityType::Rescue24, 0);
    ActivityMgr::CheckNewFriendTaskActivity();
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::NewFriendTask).State, 1);
    ASSERT_TRUE(ActivityMgr::newFriendTaskBounsVo);
    // The row with task type 6 is the bonus and is held apart from the ordinary tasks.
    EXPECT_EQ(ActivityMgr::newFriendTaskBounsVo->Id, 9);
    // Targets 21, 45 and 30 in id order; at level 40 the last reached is the third.
    EXPECT_EQ(ActivityMgr::newFriendTaskCurId, 3);
    // At level 40 the targets 20 and 30 are reached and 45 is not, which leaves two rewards to
    // claim.
    EXPECT_EQ(ActivityMgr::GetNewFriendTaskUnClaimRewardCount(), 2);
    // Id 65 shares its claim bit with id 1.
    Events().newFriendTaskMask = int64_t{1} << 1;
    EXPECT_EQ(ActivityMgr::GetNewFriendTaskUnClaimRewardCount(), 0);
    // Bits 1 and 2 now cover the three ordinary tasks, and the next check moves the event on to
    // state 2. The bonus task's own bit is not needed for that.
    Events().newFriendTaskMask |= int64_t{1} << 2;
    ActivityMgr::CheckNewFriendTaskActivity();
    EXPECT_EQ(Events().GetActivityInfo(ActivityType::NewFriendTask).State, 2);
}
