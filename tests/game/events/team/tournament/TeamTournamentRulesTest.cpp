// The team tournament's rules: the ladder of collect steps and its points, the home button's picture and bar, the
// places due at the end and the life of the event through a week.
#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamEventGroups.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "services/jobs/Population.h"

#include <gtest/gtest.h>

namespace {

// 2026-03-08 is a Sunday: the tournament runs from 08:00 to Monday 08:00.
int64_t At(int day, int hour) { return DateTime(2026, 3, day, hour).Stamp(); }

ActivityData& Events() { return PlayerData::GetActivityData(); }
// Returned by value, so a result is a snapshot: call it again after every check that may move the
// event on.
ActivityInfo Info() { return Events().GetActivityInfo(ActivityType::TeamTournament); }
PlayerTeamData& Own() { return PlayerData::GetTeamData(); }

// A member's activity text written at `stamp` with this tournament count.
std::string Activity(int64_t stamp, int count, int lastCount = 0) {
    // Ten fields joined by underscores: the time first, the count at index 7, last time's count at
    // index 8. A shift by one field would put the count where the reader does not look for it.
    return std::to_string(ChatMessage::GetTime(stamp)) + "_0_0_0_0_0_0_" + std::to_string(count) + "_" +
           std::to_string(lastCount) + "_0";
}

// The table is keyed by the id's text, so a second row with the same id replaces the first. The
// constructor keeps its three groups apart with ids 1 to 9, 11 to 15 and 21 to 23.
void Row(int id, int type, int count, int rank, std::string reward) {
    TeamTournamentRewardCFG::items[std::to_string(id)] = {
        .ID = id, .Type = type, .Count = count, .Rank = rank, .Reward = std::move(reward)};
}

// The clock, tables and player data set here are global and outlive a test. gtest builds a new
// fixture for each test, so the constructor puts back what an earlier test changed, but only what
// it names: forced closings are not among it.
class TeamTournamentRules : public testing::Test {
protected:
    TeamTournamentRules() {
        WallClock::Simulate(At(8, 9));
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(60);
        // Weekly periods of 24 hours, counted from Sunday 4 January 08:00. Nine intervals of 168
        // hours later is 8 March 08:00, so the simulated 09:00 lies one hour inside a period, and
        // level 60 is past the start level of 40.
        ActivityListCFG::items["79"] = {.Id = 79,
                                        .StartType = "11",
                                        .StartLevel = 40,
                                        .Duration = 24,
                                        .StartInterval = 168,
                                        .StartTime = "2026-01-04 08:00",
                                        .ActivityType = 79};
        // Stage 1 at 10, 30, 60 and 100 with 1 to 4 points, stage 2 up to 300, then 5 points every 50 further items.
        // The rows come out of Rank order on purpose.
        const int counts[] = {10, 30, 60, 100, 150, 200, 250, 300};
        // Step n is worth n points and 2_(n*10): step 3 is due at 60 items with "3|2_30". All
        // eight together give 1 + 2 + ... + 8 = 36 points.
        for (int step = 8; step >= 1; --step)
            Row(step, 0, counts[step - 1], step, std::to_string(step) + "|2_" + std::to_string(step * 10));
        // In this row 50 is not a threshold but the length of one repetition, counted on from the
        // 300 of step 8.
        Row(9, 0, 50, 9, "5|2_100");
        // Rows of types 1 and 2 go by place alone: their count is 0 and their reward has no points
        // before a bar.
        for (int rank = 1; rank <= 5; ++rank) Row(10 + rank, 1, 0, rank, "2_100");
        for (int rank = 1; rank <= 3; ++rank) Row(20 + rank, 2, 0, rank, "2_50");
        // An entry is the kind plus 10000 times its theme, so a bare 79 stands for theme 0.
        GameMgr::HadDownloadedActivityList = {79};
        ActivityMgr::Init();
        Own().TeamId = 7;
        Own().TeamName = "Larks";
    }

    // The player's team with these other members' counts, each written at `stamp`.
    void Team(int members, int64_t stamp, std::vector<int> counts = {}, std::string tournamentId = {}) {
        // The same id as the player's own TeamId set in the constructor.
        team.id = 7;
        team.name = "Larks";
        team.tournamentId = std::move(tournamentId);
        team.members.clear();
        team.memberDatas.clear();
        team.members[PlayerData::GetAccountId_DB()] = "1_1_1_60_0_0_Me";
        // One fewer than `members`, since the player's own row is already in. The player gets no
        // activity text: their count comes from Own().TournamentScore. Mates beyond the end of
        // `counts` are written with 0.
        for (int i = 0; i < members - 1; ++i) {
            const std::string key = "mate" + std::to_string(i);
            team.members[key] = "0_1_1_40_0_0_" + key;
            team.memberDatas[key] = Activity(stamp, i < int(counts.size()) ? counts.at(size_t(i)) : 0);
        }
        team.memberNum = members;
        FirebaseDbMgr::SetMyTeamData(&team);
    }

    // A member of the fixture because Team() hands out its address, which has to stay valid after
    // that call returns.
    TeamData team;
};

}

TEST_F(TeamTournamentRules, ACountEarnsThePointsOfTheStepsItReachedAndOfEveryWholeRepetitionPastStageTwo) {
    ActivityMgr::InitTeamTournamentRewards();
    EXPECT_EQ(ActivityMgr::TeamTournamentCollectStage2Score, 36);
    EXPECT_EQ(std::tie(ActivityMgr::TeamTournamentLastStepCount, ActivityMgr::TeamTournamentLastStepScore),
              std::tuple(50, 5));
    EXPECT_EQ(std::tie(ActivityMgr::TeamTournamentCollectStage1Count, ActivityMgr::TeamTournamentCollectStage2Count),
              std::tuple(100, 300));
    // The services take a row type of their own, so the game's rows are copied over field by
    // field, in the table's order.
    std::vector<TournamentRewardRow> rows;
    for (const TeamTournamentRewardVo& row : TeamTournamentRewardCFG::Rows())
        rows.push_back({.ID = row.ID, .Type = row.Type, .Count = row.Count, .Rank = row.Rank, .Reward = row.Reward});
    const Rules::TournamentSteps steps = TournamentStepsOf(rows);
    struct Case {
        int count, points, listed;
    };
    // Past 300 only whole repetitions count: 349 stays at 36, 350 gives 36 + 5 = 41, and 451 holds
    // three, so 36 + 15 = 51. The listed count is the raw one, except that 1 to 9 items, not yet
    // worth a point, list as 0, and -1 stays -1.
    for (const Case& c :
         {Case{-1, 0, -1}, Case{0, 0, 0}, Case{9, 0, 0}, Case{10, 1, 10}, Case{29, 1, 29}, Case{100, 10, 100},
          Case{300, 36, 300}, Case{349, 36, 349}, Case{350, 41, 350}, Case{451, 51, 451}}) {
        EXPECT_EQ(ActivityMgr::GetTeamTournamentScore(c.count), c.points) << c.count;
        EXPECT_EQ(ActivityMgr::GetTeamTournamentListScore(c.count), c.listed) << c.count;
        // The server's jobs and rules count a team's points from the same table.
        EXPECT_EQ(steps.PointsOf(c.count), c.points) << c.count;
    }
}

TEST_F(TeamTournamentRules, EveryThresholdBelongsToItsOwnStepAndOneItemBelowToTheStepBefore) {
    ActivityMgr::InitTeamTournamentRewards();
    const int counts[] = {10, 30, 60, 100, 150, 200, 250, 300};
    const int below[] = {0, 1, 2, 3, 4, 5, 6, 7};
    const int at[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 8; ++i) {
        // The result is the number of steps reached, which is also the zero-based index of the
        // step being worked on.
        EXPECT_EQ(ActivityMgr::GetTeamTournamentRewardIdx(counts[i]), at[i]) << counts[i];
        EXPECT_EQ(ActivityMgr::GetTeamTournamentRewardIdx(counts[i] - 1), below[i]) << counts[i] - 1;
    }
    Own().TournamentScore = 160;
    // 160 lies between step 5 at 150 and step 6 at 200.
    EXPECT_EQ(ActivityMgr::GetTeamTournamentRewardIdx(-1), 5) << "a negative count asks for the player's own";
    int points = 0;
    // The index is zero-based, so 2 is the step of rank 3. The nine collect rows end at index 8;
    // asking for 9 gives an empty text and sets the points back to 0 instead of leaving the 3 from
    // the call before.
    EXPECT_EQ(ActivityMgr::GetTeamTournamentRewards(2, points), "2_30");
    EXPECT_EQ(points, 3);
    EXPECT_EQ(ActivityMgr::GetTeamTournamentRewards(9, points), "");
    EXPECT_EQ(points, 0);
}

TEST_F(TeamTournamentRules, AStepsRewardTextGivesItsPointsBeforeTheBarAndNothingThatDoesNotRead) {
    struct Case {
        std::string reward;
        int points;
        std::string rest;
    };
    // Without a bar the whole text is the points. Points that do not read count as 0, yet the
    // reward after the bar is still given.
    for (const Case& c : {Case{"4|2_10|11_1", 4, "2_10|11_1"}, Case{"7", 7, ""}, Case{"x|2_10", 0, "2_10"},
                          Case{"", 0, ""}, Case{"3|", 3, ""}}) {
        // Starts filled, so that a call which left it untouched would fail the cases expecting an
        // empty rest.
        std::string rest = "old";
        EXPECT_EQ(ActivityMgr::ParseTeamTournamentRewardScore(c.reward, rest), c.points) << c.reward;
        EXPECT_EQ(rest, c.rest) << c.reward;
    }
}

TEST_F(TeamTournamentRules, TheIssueIsTheEndDateInUtcAndTheTitlesShowThisPeriodsIssue) {
    EXPECT_EQ(ActivityMgr::GetTeamTournamentScoreIssue(DateTime(2026, 11, 23, 8).Stamp()), 20261123);
    // A stamp of 0 means no period and gives 0, not the date of the epoch.
    EXPECT_EQ(ActivityMgr::GetTeamTournamentScoreIssue(0), 0);
    // On Sunday the 8th the issue already carries Monday the 9th, the day the running period ends.
    EXPECT_EQ(ActivityMgr::GetTeamTournamentChefDisplayIssue(), 20260309);
    ActivityListCFG::items["79"].Duration = 0;
    EXPECT_EQ(ActivityMgr::GetTeamTournamentChefDisplayIssue(), 0);
}

TEST_F(TeamTournamentRules, TheHomeButtonShowsAPassedStepOnlyOnceItsCountWasShown) {
    Own().LastShowTeamTournamentScore = 0;
    // Ten items reach step 1, but with 0 as the last count shown the button keeps the picture from
    // before that step.
    EXPECT_EQ(ActivityMgr::GetTeamTournamentEntryAnim(10, false), "idle5");
    int current = 0, total = 0;
    ActivityMgr::GetTeamTournamentEntryProgress(10, current, total);
    EXPECT_EQ(std::tie(current, total), std::tuple(10, 10)) << "full: a step waits to be shown";
    Own().LastShowTeamTournamentScore = 10;
    EXPECT_EQ(ActivityMgr::GetTeamTournamentEntryAnim(10, false), "idle4");
    // The bar counts within the step: 14 - 10 = 4 of the 30 - 10 = 20 items between steps 1 and 2.
    ActivityMgr::GetTeamTournamentEntryProgress(14, current, total);
    EXPECT_EQ(std::tie(current, total), std::tuple(4, 20));

    struct Case {
        int shown, count;
        bool finished;
        std::string anim;
    };
    // 60 to 100 keeps "idle2" until 100 itself was shown. Reaching 300 unshown gives "max", and
    // once shown the button goes back to "idle1". -1 looks like a count of 0.
    for (const Case& c : {Case{60, 60, false, "idle2"}, Case{60, 100, false, "idle2"}, Case{100, 100, false, "idle1"},
                          Case{100, 100, true, "max"}, Case{250, 300, false, "max"}, Case{300, 300, false, "idle1"},
                          Case{-1, -1, false, "idle5"}}) {
        Own().LastShowTeamTournamentScore = c.shown;
        EXPECT_EQ(ActivityMgr::GetTeamTournamentEntryAnim(c.count, c.finished), c.anim) << c.shown << " " << c.count;
    }
}

TEST_F(TeamTournamentRules, PastStageTwoTheButtonsBarRunsFromOneRepetitionToTheNext) {
    ActivityMgr::InitTeamTournamentRewards();
    int prev = 0, next = 0;
    EXPECT_TRUE(ActivityMgr::TryGetTeamTournamentNextStage(0, prev, next));
    EXPECT_EQ(std::tie(prev, next), std::tuple(0, 10));
    EXPECT_TRUE(ActivityMgr::TryGetTeamTournamentNextStage(299, prev, next));
    EXPECT_EQ(std::tie(prev, next), std::tuple(250, 300));
    EXPECT_TRUE(ActivityMgr::TryGetTeamTournamentNextStage(300, prev, next));
    EXPECT_EQ(std::tie(prev, next), std::tuple(300, 350));
    // 377 is one whole repetition past 300, so the bar runs from 300 + 50 to 300 + 100.
    EXPECT_TRUE(ActivityMgr::TryGetTeamTournamentNextStage(377, prev, next));
    EXPECT_EQ(std::tie(prev, next), std::tuple(350, 400));
    // With a repetition length of 0 there is no next stage to aim at, and the call says so by
    // returning false.
    ActivityMgr::TeamTournamentLastStepCount = 0;
    EXPECT_FALSE(ActivityMgr::TryGetTeamTournamentNextStage(300, prev, next));
}

TEST_F(TeamTournamentRules, TheMembersPlaceIsDueOnlyForAPointAndRanksByTheCountsTheBoardShows) {
    ActivityMgr::InitTeamTournamentRewards();
    Own().TournamentScore = 30;
    // One above, one equal, one below whose count shows as 0, one written before the tournament began.
    Team(5, At(8, 10), {40, 30, 5});
    team.memberDatas["mate3"] = Activity(At(7, 10), 200);
    // The call returns the sum of the team's raw counts and sets the player's place on the side.
    // The 200 written on the 7th is left out. Only the member at 40 is ahead: an equal count does
    // not push the player down.
    EXPECT_EQ(ActivityMgr::CheckTeamTournamentUnClaimRewards(), 40 + 30 + 5 + 30);
    EXPECT_EQ(ActivityMgr::TeamTournamentPlayerRank, 2);

    Own().TournamentScore = 9; // no point yet: 9 shows as 0, and so does the member at 5
    EXPECT_EQ(ActivityMgr::CheckTeamTournamentUnClaimRewards(), 40 + 30 + 5 + 9);
    EXPECT_EQ(ActivityMgr::TeamTournamentPlayerRank, 0);

    // -1 adds nothing to the sum; it is not subtracted.
    Own().TournamentScore = -1;
    EXPECT_EQ(ActivityMgr::CheckTeamTournamentUnClaimRewards(), 40 + 30 + 5) << "the player may not take part";
}

TEST_F(TeamTournamentRules, TheTournamentOpensOnSundayWaitsAtItsEndForTheClaimAndOpensAgainAWeekLater) {
    // Left over from an earlier run: opening must move this 5 to the last score, start the new one
    // at 0 and set the last shown count to -1.
    Own().TournamentScore = 5;
    Own().LastShowTeamTournamentScore = 5;
    Team(12, At(8, 9));
    ActivityMgr::CheckTeamTournamentActivity(false);
    EXPECT_EQ(Info().State, 1);
    EXPECT_EQ(Info().EndTime, At(9, 8));
    EXPECT_EQ(ActivityMgr::TeamTournamentCheckFlag, 1);
    EXPECT_EQ(Own().TournamentState, 1) << "twelve members take part at once";
    EXPECT_EQ(std::tie(Own().TournamentScore, Own().LastTournamentScore, Own().LastShowTeamTournamentScore),
              std::tuple(0, 5, -1));
    Own().TournamentScore = 120;

    // The stored text begins with this period's issue and the player's team, 7, so it belongs to
    // the tournament about to end.
    PrefsU::SetString("kTeamTournamentMainRank", FirebaseDbMgr::GetTeamTournamentIssue(At(9, 8)) + "_7_2");
    // One hour past the end. The first look moves the event to state 2, where it waits; the look
    // with `true` then closes it and clears the end time.
    WallClock::Simulate(At(9, 9));
    ActivityMgr::CheckTeamTournamentActivity(false);
    EXPECT_EQ(Info().State, 2);
    EXPECT_EQ(ActivityMgr::TeamTournamentPlayerRank, 1);
    EXPECT_EQ(PrefsU::GetString("kTeamTournamentMainRank"), "") << "the home button forgets its place at the end";
    ActivityMgr::CheckTeamTournamentActivity(true);
    EXPECT_EQ(Info().State, 0);
    EXPECT_EQ(Info().EndTime, -1);

    // 168 hours after the first opening. The 120 of the last tournament becomes the last score.
    WallClock::Simulate(At(15, 9));
    ActivityMgr::CheckTeamTournamentActivity(false);
    EXPECT_EQ(Info().State, 1);
    EXPECT_EQ(std::tie(Own().TournamentScore, Own().LastTournamentScore), std::tuple(0, 120));
}

TEST_F(TeamTournamentRules, AtItsEndTheResultWaitsEvenForATeamNeverPlacedButNotForOneWhoMayNotScore) {
    struct Case {
        int members, score, forceClose;
        int state;
    };
    // Four members suffice for a result to wait. A score of -1 closes the event at once, and so
    // does a forced closing of 1, while 2 still lets the result wait.
    for (const Case& c : {Case{4, 12, 0, 2}, Case{12, -1, 0, 0}, Case{12, 12, 1, 0}, Case{12, 12, 2, 2}}) {
        WallClock::Simulate(At(8, 9));
        Events().SetActivityState(ActivityType::TeamTournament, 0);
        PlayerData::GetSettledRuns() = {}; // each case a player who meets the period afresh
        ActivityMgr::forceCloseActivitys.clear();
        Own().TournamentState = 0;
        Team(c.members, At(8, 9));
        ActivityMgr::CheckTeamTournamentActivity(false);
        ASSERT_EQ(Info().State, 1);
        // Set only after the opening, which resets the score; the forced closing also comes after
        // it, since 2 would keep the event from opening at all.
        Own().TournamentScore = c.score;
        if (c.forceClose) ActivityMgr::forceCloseActivitys[ActivityType::TeamTournament] = c.forceClose;
        WallClock::Simulate(At(9, 9));
        ActivityMgr::CheckTeamTournamentActivity(false);
        EXPECT_EQ(Info().State, c.state) << c.members << " " << c.score << " " << c.forceClose;
    }
}

TEST_F(TeamTournamentRules, AForceClosedTournamentNeverOpens) {
    // The same value that leaves a running tournament's result waiting at its end stops a new one
    // from opening.
    ActivityMgr::forceCloseActivitys[ActivityType::TeamTournament] = 2;
    Team(12, At(8, 9));
    ActivityMgr::CheckTeamTournamentActivity(false);
    EXPECT_EQ(Info().State, 0);
    // The map is static and the fixture does not clear it, so an entry left here would reach the
    // tests that follow.
    ActivityMgr::forceCloseActivitys.clear();
}

TEST_F(TeamTournamentRules, TheStartWindowIsDueAtEveryLookOfARunningTournamentUnlessItWasForceClosed) {
    ActivityListCFG::items["79"].ShowTiming = "1";
    Team(12, At(8, 9));
    ActivityMgr::CheckTeamTournamentActivity(false);
    ASSERT_EQ(Info().State, 1);
    // Built bare, without loading the home screen: the check is called directly with this scene.
    const Ref<MainScene> scene = Node::Create("MainScene")->AddComponent<MainScene>();
    const ActivityPopupKind* start = ActivityPopups::Of(ActivityType::TeamTournament);
    ASSERT_TRUE(start && start->check);
    EXPECT_TRUE(start->check(*scene));
    // Looking must not use the window up; only UpdatePopupData below marks it as shown.
    EXPECT_TRUE(start->check(*scene)) << "the queue may look twice in one visit";
    ActivityMgr::forceCloseActivitys[ActivityType::TeamTournament] = 1;
    EXPECT_FALSE(start->check(*scene));
    // Cleared first, so that the last refusal can come only from the window having been shown.
    ActivityMgr::forceCloseActivitys.clear();
    MainScene::UpdatePopupData(ActivityType::TeamTournament);
    EXPECT_FALSE(start->check(*scene)) << "shown once this issue";
}
