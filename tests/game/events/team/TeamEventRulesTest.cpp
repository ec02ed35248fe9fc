// The team battle's and the team treasure's rules: who takes part, the places and boxes due, the treasure's tiers
// and the lives of both events through a week.
#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/TeamEvents_GM.h"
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

#include <gtest/gtest.h>

namespace {

// 2026-03-05 is a Thursday: the battle runs from 08:00 for three days, the treasure from Monday 08:00 to Thursday.
int64_t At(int day, int hour) { return DateTime(2026, 3, day, hour).Stamp(); }

ActivityData& Events() { return PlayerData::GetActivityData(); }
// State as these tests read it: 0 is closed, 1 running, 2 ended and waiting for the player's
// claim. The treasure also uses 3, all boxes reached before the end, and 4, the same once that has
// been claimed.
ActivityInfo Info(ActivityType type) { return Events().GetActivityInfo(type); }
PlayerTeamData& Own() { return PlayerData::GetTeamData(); }

// A member's activity text written at `stamp` with these treasure and battle points.
std::string Activity(int64_t stamp, int treasure, int battle) {
    // Ten fields joined by underscores: the time comes first, the treasure points fourth and the
    // battle points sixth. The time decides whether the points count, since a text written before
    // the event began adds nothing to its total.
    return std::to_string(ChatMessage::GetTime(stamp)) + "_0_0_" + std::to_string(treasure) + "_0_" +
           std::to_string(battle) + "_0_0_0_0";
}

// Puts the player in team 7 on a simulated Thursday 5 March, 09:00, one hour into a battle, with
// small reward tables in place of the game's own. A test sets the fields at the bottom, calls
// Team() to make them the held record, and then runs the ActivityMgr check it is about. The
// player's own points never go into that record; they are set through Own().
class TeamEventRules : public testing::Test {
protected:
    TeamEventRules() {
        WallClock::Simulate(At(5, 9));
        PlayerServer::Init();
        PlayerData::SetMaxUnlockLevelId(60);
        // 72 hours of battle in each 168, counted from Thursday 1 January 08:00. Nine intervals
        // later is 5 March 08:00, so the battle here ends on 8 March 08:00, and the next one runs
        // from 12 to 15 March.
        ActivityListCFG::items["75"] = {.Id = 75,
                                        .StartType = "11",
                                        .StartLevel = 40,
                                        .Duration = 72,
                                        .StartInterval = 168,
                                        .StartTime = "2026-01-01 08:00",
                                        .ActivityType = 75};
        ActivityListCFG::items["72"] = {
            .Id = 72, .StartType = "6", .StartLevel = 40, .StartTime = "1", .EndTime = "4", .ActivityType = 72};
        // The id runs on through both loops, so the keys do not collide: 1 to 5 are the team's
        // places (Type 1), 6 to 8 the members' places (Type 2). Five and three are therefore the
        // last places that pay.
        int id = 0;
        for (int rank = 1; rank <= 5; ++rank)
            TeamBattleRewardCFG::items[std::to_string(++id)] = {.ID = id, .Type = 1, .Rank = rank, .Reward = "2_100"};
        for (int rank = 1; rank <= 3; ++rank)
            TeamBattleRewardCFG::items[std::to_string(++id)] = {.ID = id, .Type = 2, .Rank = rank, .Reward = "2_50"};
        GameMgr::HadDownloadedActivityList = {72, 75};
        ActivityMgr::Init();
        // The same id and name that Team() writes into the record and that the battle group rows
        // below carry, which is how the own row is found among them.
        Own().TeamId = 7;
        Own().TeamName = "Larks";
    }

    // The player's team with these other members, each written at `stamp`.
    void Team(int members, int64_t stamp, std::vector<std::pair<int, int>> scores = {}, std::string battleId = {}) {
        // The player is one of `members`, so Team(6, ...) adds five mates, mate0 to mate4. Mates
        // beyond the end of `scores` get no points. The player has a member entry but no activity
        // text, because the own points come from PlayerTeamData.
        TeamData team;
        team.id = 7;
        team.name = "Larks";
        team.battleId = std::move(battleId);
        team.members[PlayerData::GetAccountId_DB()] = "1_1_1_60_0_0_Me";
        for (int i = 0; i < members - 1; ++i) {
            const std::string key = "mate" + std::to_string(i);
            team.members[key] = "0_1_1_40_0_0_" + key;
            const auto [treasure, battle] = i < int(scores.size()) ? scores.at(i) : std::pair(0, 0);
            team.memberDatas[key] = Activity(stamp, treasure, battle);
        }
        team.memberNum = members;
        // The fixture's fields are read here, at the call. A test that changes one of them must do
        // so before it calls Team(), or the held record keeps the old value.
        team.treasureTierType = treasureTier;
        team.lastTreasureTierType = lastTier;
        team.treasureTierOffset = tierOffset;
        team.lastTeamActivityScore = lastActivity;
        team.teamActivityScore = activity;
        team.lastTeamActivityScoreTime = TimeU::Now();
        FirebaseDbMgr::SetMyTeamData(&team);
        Faults::Take(); // the tournament's rewards are not built yet
    }

    // Three tiers of three boxes, at rank * 100 * (index + 1) points: 100, 200, 300 on Index 0;
    // 200, 400, 600 on Index 1; 300, 600, 900 on Index 2. The Type (0, 50, 120) is also the
    // activity score that earns the tier.
    void TreasureTiers() {
        int id = 0;
        const auto box = [&id](int index, int type, int rank, int score) {
            ++id;
            TeamTreasureRewardCFG::items[std::to_string(id)] = {
                .ID = id, .Index = index, .Type = type, .Rank = rank, .Reward = "2_10", .Score = score};
        };
        // Ranks go in from 3 down to 1, so a list that comes out with rank 1 in front has been
        // sorted and does not merely repeat the order of the table.
        for (const auto [index, type] : {std::pair(0, 0), std::pair(1, 50), std::pair(2, 120)})
            for (int rank = 3; rank >= 1; --rank) box(index, type, rank, rank * 100 * (index + 1));
        // Index and Type -1 mark the rewards for a member's rank in the team. They belong to no
        // tier and ask for no score.
        for (int rank = 1; rank <= 3; ++rank) box(-1, -1, rank, 0);
    }

    // -1 stands for no tier: none chosen yet this week, or none held last week.
    int treasureTier = -1, lastTier = -1, tierOffset = 0, lastActivity = 0, activity = 0;
};

}

// The line falls between nine and ten members. Ten take part with no group, and even with a group
// id left from another issue; nine take part only if the id begins with the issue of the battle
// that ends at `end`.
TEST_F(TeamEventRules, ABigTeamTakesPartWithoutItsGroupAndASmallOneOnlyWithThisIssuesGroup) {
    struct Case {
        int members;
        std::string battleId;
        int state;
    };
    const int64_t end = At(8, 8);
    const std::string issue = FirebaseDbMgr::GetTeamBattleIssue(end);
    for (const Case& c : {Case{10, "", 1}, Case{10, "20260301/1/1/4", 1}, Case{9, issue + "/1/2/7", 1},
                          Case{9, "20260301/1/1/4", 0}, Case{9, "", 0}}) {
        // Cleared for each case, as a 1 left by the case before would hide a team that should have
        // been turned away.
        Own().BattleState = 0;
        Team(c.members, At(5, 9), {}, c.battleId);
        ActivityMgr::SetTeamBattleState(end);
        EXPECT_EQ(Own().BattleState, c.state) << c.members << " " << c.battleId;
    }
}

TEST_F(TeamEventRules, TheBattlePaysTheFirstThreeMembersAndThePlacesTheTeamRewardsReach) {
    ActivityMgr::InitTeamBattleRewards();
    Own().BattleScore = 30;
    Team(1, At(5, 10));
    ActivityMgr::CheckTeamBattleUnClaimRewards();
    EXPECT_EQ(ActivityMgr::TeamBattlePlayerRank, 0) << "the one member of a team of one holds no place";
    // Two above, one equal, one whose points were written before the battle began, one below.
    Team(6, At(5, 10), {{0, 50}, {0, 40}, {0, 30}, {0, 0}, {0, 10}});
    // Taken after Team(), as that call sets a new record. Writing through the reference changes
    // the record the next check reads.
    TeamData& team = *FirebaseDbMgr::myTeamData();
    team.memberDatas["mate3"] = Activity(At(4, 10), 0, 90);
    // mate3's 90 points are missing from the sum of 160: they were written on 4 March, before the
    // battle opened on 5 March at 08:00.
    EXPECT_EQ(ActivityMgr::CheckTeamBattleUnClaimRewards(), 50 + 40 + 30 + 10 + 30);
    // Only the mates with 50 and 40 stand above the player's 30. The mate with an equal 30 does
    // not push the player down, and mate3's 90 is not ranked either.
    EXPECT_EQ(ActivityMgr::TeamBattlePlayerRank, 3);
    EXPECT_EQ(ActivityMgr::TeamBattleTeamRank, 0) << "no group row";

    // From here the team counts as taking part, and the group rows are dealt to it afterwards.
    Own().BattleState = 1;
    // A group that holds the team alone draws no place.
    FirebaseDbMgr::DealTeamBattleData({{"1", "7_Larks_03_160"}});
    ActivityMgr::CheckTeamBattleUnClaimRewards();
    EXPECT_EQ(ActivityMgr::TeamBattleTeamRank, 0) << "the team alone in its group";
    // A row reads team id, name, badge, score. With a second team present the place counts, and
    // 160 points stand above 20.
    FirebaseDbMgr::DealTeamBattleData({{"1", "7_Larks_03_160"}, {"2", "8_Hawks_05_20"}});
    ActivityMgr::CheckTeamBattleUnClaimRewards();
    EXPECT_EQ(ActivityMgr::TeamBattleTeamRank, 1) << "first of two";
    // rankIndex counts from 0 while the place due counts from 1. Index 4 is the fifth place, the
    // last one in the reward table; index 5 is the sixth, which pays nothing and gives 0.
    for (const auto [rankIndex, due] : {std::pair(4, 5), std::pair(5, 0)}) {
        FirebaseDbMgr::GetMyTeamBattleRankData()->rankIndex = rankIndex;
        ActivityMgr::CheckTeamBattleUnClaimRewards();
        EXPECT_EQ(ActivityMgr::TeamBattleTeamRank, due) << rankIndex;
    }
    // A player who changed teams during the battle is due nothing, and counts nothing.
    Own().BattleScore = -1;
    // 9 is a place no check here would give. Finding it again afterwards shows that the check left
    // the member's place untouched instead of working it out as 0.
    ActivityMgr::TeamBattleTeamRank = ActivityMgr::TeamBattlePlayerRank = 9;
    EXPECT_EQ(ActivityMgr::CheckTeamBattleUnClaimRewards(), 50 + 40 + 30 + 10);
    EXPECT_EQ(ActivityMgr::TeamBattlePlayerRank, 9);
}

// One battle from opening to claim. The argument of CheckTeamBattleActivity tells the two kinds of
// call apart: false only moves the state with the clock, true is the player's claim and closes an
// ended battle.
TEST_F(TeamEventRules, TheBattleOpensOnThursdayWaitsAtItsEndForThePlayerAndClosesAfterTheClaim) {
    Team(12, At(5, 9));
    ActivityMgr::CheckTeamBattleActivity(false);
    EXPECT_EQ(Info(ActivityType::TeamBattle).State, 1);
    EXPECT_EQ(Info(ActivityType::TeamBattle).EndTime, At(8, 8));
    EXPECT_EQ(ActivityMgr::TeamBattleCheckFlag, 1);
    EXPECT_EQ(Own().BattleState, 1) << "twelve members take part at once";
    // The eleven mates have no points, so 25 is enough for the first member place that is read
    // after the end.
    Own().BattleScore = 25;

    WallClock::Simulate(At(8, 9));
    ActivityMgr::CheckTeamBattleActivity(false);
    EXPECT_EQ(Info(ActivityType::TeamBattle).State, 2);
    EXPECT_EQ(ActivityMgr::TeamBattlePlayerRank, 1);
    ActivityMgr::CheckTeamBattleActivity(true);
    EXPECT_EQ(Info(ActivityType::TeamBattle).State, 0);
    EXPECT_EQ(Info(ActivityType::TeamBattle).EndTime, -1);

    // The next Thursday opens a new battle with the last one's points put aside.
    WallClock::Simulate(At(12, 9));
    ActivityMgr::CheckTeamBattleActivity(false);
    EXPECT_EQ(Info(ActivityType::TeamBattle).State, 1);
    EXPECT_EQ(std::tie(Own().BattleScore, Own().LastBattleScore), std::tuple(0, 25));
}

// A battle that a launch ends before its opening (a clock set ahead opened it on Friday 13 March, and the true Monday
// comes back; or the true Thursday opened it, and a clock set back to Monday meets it) is settled by its check as any
// ended one, and its place claimed. The battle of that period that opens when the clock stands in it again goes on with
// the player's points and entry, and the points of the battle before stay that battle's.
TEST_F(TeamEventRules, ABattleTheClockMetAheadOrLeftGoesOnWithThePlayersPointsWhenTheClockStandsInIt) {
    // The clock of four launches: `before` lies between two battles, `played` inside the battle of
    // 12 to 15 March, `back` ahead of that battle's opening, and `again` inside it once more.
    struct Case {
        const char* name;
        int64_t before, played, back, again;
    };
    for (const Case& c : {Case{"set ahead", At(9, 12), At(13, 12), At(9, 13), At(12, 12)},
                          Case{"set back", At(9, 12), At(12, 12), At(10, 12), At(12, 13)}}) {
        SCOPED_TRACE(c.name);
        // Both cases run on the same fixture. Without closing the event and emptying the settled
        // runs and kept openings, the second case would start from what the first left behind.
        Events().SetActivityState(ActivityType::TeamBattle, ActivityInfo::kClosed);
        Events().SetActivityEndTime(ActivityType::TeamBattle, -1);
        PlayerData::SetSettledRuns({});
        PlayerData::SetOpeningsKept({});
        // The order matters: the clock is set first, then runs that lie ahead of it are ended, and
        // only then does the battle's check look at the state that leaves.
        const auto launch = [](int64_t now) {
            WallClock::Simulate(now);
            EndRunsAheadOfTheClock(Events());
            ActivityMgr::CheckTeamBattleActivity(false);
        };
        Team(12, c.before);
        launch(c.before);
        ASSERT_EQ(Info(ActivityType::TeamBattle).State, ActivityInfo::kClosed);
        // Points still standing from the battle of 5 March. The opening at `played` must put them
        // aside as the last battle's score, which is where the 10 at the end comes from.
        Own().BattleScore = 10; // of the battle of 5 March
        launch(c.played);
        ASSERT_EQ(Info(ActivityType::TeamBattle).EndTime, At(15, 8));
        ASSERT_EQ(Own().BattleState, 1);
        Own().BattleScore = 25;

        launch(c.back);
        ASSERT_EQ(Info(ActivityType::TeamBattle).State, 2) << "ended there, waiting for the claim";
        ActivityMgr::CheckTeamBattleActivity(true);
        ASSERT_EQ(Info(ActivityType::TeamBattle).State, ActivityInfo::kClosed);

        launch(c.again);
        EXPECT_EQ(Info(ActivityType::TeamBattle).State, 1);
        EXPECT_EQ(Info(ActivityType::TeamBattle).EndTime, At(15, 8));
        // A fresh opening would have set the score to 0 and moved 25 into LastBattleScore, as
        // after an ordinary week. Here the period is the one already played, so 25 and the entry
        // stay, and the 10 is not overwritten.
        EXPECT_EQ(std::tie(Own().BattleScore, Own().BattleState, Own().LastBattleScore), std::tuple(25, 1, 10));
    }
}

TEST_F(TeamEventRules, TheBattlesStartWindowIsDueAtEveryLookUntilItFirstPopsUpAndNotOnceTheBattleEnded) {
    ActivityListCFG::items["75"].ShowTiming = "1";
    Team(12, At(5, 9));
    ActivityMgr::CheckTeamBattleActivity(false);
    ASSERT_EQ(Info(ActivityType::TeamBattle).State, 1);
    const Ref<MainScene> scene = Node::Create("MainScene")->AddComponent<MainScene>();
    const ActivityPopupKind* start = ActivityPopups::Of(ActivityType::TeamBattle);
    ASSERT_TRUE(start && start->check && start->run);
    EXPECT_TRUE(start->check(*scene));
    EXPECT_TRUE(start->check(*scene)) << "the queue may look twice in one visit";

    // Counts one showing of the window, after which neither the check nor the run offers the start
    // window in this issue.
    MainScene::UpdatePopupData(ActivityType::TeamBattle);
    EXPECT_FALSE(start->check(*scene)) << "shown once this issue";
    EXPECT_FALSE(start->run(*scene, *ActivityListCFG::getVo(75), false)) << "only the first pop-up is the start window";

    // The count goes back to 0 so that the showing above cannot be the reason for the next
    // refusal. What remains is that the battle has ended.
    Events().activityInfos.Find(75)->PopupTotalTimes = 0;
    WallClock::Simulate(At(8, 9));
    ActivityMgr::CheckTeamBattleActivity(false);
    EXPECT_FALSE(start->check(*scene)) << "ended";
}

// Four members and no group id leave BattleState at 0. With no entry there is nothing to claim, so
// the end goes straight to 0 and skips the waiting state 2.
TEST_F(TeamEventRules, APlayerWhoseTeamNeverJoinedTheBattleSeesItCloseAtItsEnd) {
    Team(4, At(5, 9));
    ActivityMgr::CheckTeamBattleActivity(false);
    ASSERT_EQ(Info(ActivityType::TeamBattle).State, 1);
    EXPECT_EQ(Own().BattleState, 0);
    WallClock::Simulate(At(8, 9));
    ActivityMgr::CheckTeamBattleActivity(false);
    EXPECT_EQ(Info(ActivityType::TeamBattle).State, 0);
}

TEST_F(TeamEventRules, ATeamsTierFollowsItsActivityAndLastWeeksResultButNeverPassesWhatItEarned) {
    TreasureTiers();
    // For {50, 1, 80}: Index 1 plus the offset 1 asks for Index 2, but 80 points earn only the
    // tier that starts at 50, so 50 it is. For {50, -1, 130}: Index 1 less one gives Index 0,
    // though 130 would have earned 120.
    struct Case {
        int lastTier, offset, lastScore, expected;
    };
    // Last week at Index 1 (Type 50) with the offset 1: capped by the earned tier at 80, raised at 200; a last score
    // below 3 drops three places, not below the lowest; a team without a last tier takes what it earned.
    for (const Case c : {Case{50, 1, 80, 50}, Case{50, 1, 200, 120}, Case{120, 1, 2, 0}, Case{-1, 0, 130, 120},
                         Case{50, -1, 130, 0}}) {
        // No tier is set in the record or, further down, for the player, so
        // InitTeamTreasureRewards has to choose one. A tier already present, such as the 0 other
        // tests set, is kept.
        treasureTier = -1;
        lastTier = c.lastTier;
        tierOffset = c.offset;
        lastActivity = c.lastScore;
        Own().TreasureTierType = -1;
        Team(3, At(5, 9));
        ActivityMgr::ResetTeamTreasure();
        ActivityMgr::InitTeamTreasureRewards();
        EXPECT_EQ(ActivityMgr::TeamTreasureTierType, c.expected) << c.lastTier << " " << c.lastScore;
        // The choice is written to the team's record as well as to the player's own data, so both
        // must agree with the tier in play.
        EXPECT_EQ(FirebaseDbMgr::myTeamData()->treasureTierType, c.expected);
        EXPECT_EQ(Own().TreasureTierType, c.expected);
        ASSERT_EQ(ActivityMgr::TeamTreasureRewards.size(), 3u);
        EXPECT_EQ(ActivityMgr::TeamTreasureRewards.front()->Rank, 1) << "boxes by rank";
        EXPECT_EQ(ActivityMgr::TeamTreasureRankRewards.size(), 3u);
    }
    // In a development build the console's bonus on the activity score lifts the choice.
    QVConst::kDebugMode = 0;
    QVConst::DebugTeamActivityScore = 100;
    // 30 points of activity alone would earn the lowest tier. With the bonus of 100 they come to
    // 130, past the 120 that the top tier asks for.
    std::tie(lastTier, tierOffset, lastActivity) = std::tuple(-1, 0, 30);
    Own().TreasureTierType = -1;
    Team(3, At(5, 9));
    ActivityMgr::InitTeamTreasureRewards();
    EXPECT_EQ(ActivityMgr::TeamTreasureTierType, 120);
}

TEST_F(TeamEventRules, TreasureBoxesAreDueOnceReachedUnlessTakenOrReachedBeforeThePlayerJoined) {
    TreasureTiers();
    WallClock::Simulate(At(3, 9)); // Tuesday
    // Tier 0 is fixed in both places, so its boxes at 100, 200 and 300 points are the ones in
    // play.
    treasureTier = 0;
    Own().TreasureTierType = 0;
    Own().TreasureScore = 40;
    // 120 + 100 + 40 this week; the member written last week adds nothing.
    Team(5, At(3, 8) + 1, {{120, 0}, {100, 0}, {0, 0}, {500, 0}});
    // Sunday 1 March lies before the treasure's opening on Monday at 08:00, so these 500 points
    // belong to last week and must neither count nor take a rank.
    FirebaseDbMgr::myTeamData()->memberDatas["mate3"] = Activity(At(1, 9), 500, 0);
    ActivityMgr::InitTeamTreasureRewards();
    // 260 points reach the boxes at 100 and 200 but not the one at 300. The player's 40 stands
    // third, behind 120 and 100, which is the last rank with a reward.
    EXPECT_EQ(ActivityMgr::CheckTeamTreasureUnClaimRewards(), 260);
    EXPECT_EQ(ActivityMgr::TeamTreasureUnClaimBoxRewards, 2);
    EXPECT_EQ(ActivityMgr::TeamTreasureUnClaimRankRewards, 1);
    EXPECT_EQ(ActivityMgr::CheckTeamTreasureCompletedRewards(), 2);

    Own().TreasureRewardMask = 1 << 4; // the rank reward granted
    ActivityMgr::CheckTeamTreasureUnClaimRewards();
    EXPECT_EQ(ActivityMgr::TeamTreasureUnClaimRankRewards, 0);
    // This replaces the whole mask, so bit 4 for the rank reward is cleared again and only bit 1,
    // the first box, is set.
    Own().TreasureRewardMask = 1 << 1; // the first box taken
    // The second box needs exactly 200, so a box the team had just reached when the player joined
    // already counts as reached before.
    Own().JoinTeamTreasureScore = 200; // the second was reached before the player came
    ActivityMgr::CheckTeamTreasureUnClaimRewards();
    EXPECT_EQ(ActivityMgr::TeamTreasureUnClaimBoxRewards, 0);
    // Members who left this week still count.
    FirebaseDbMgr::myTeamData()->leftMemberTreasureScore = 40;
    // 260 and the 40 of those who left make exactly 300, which reaches the third box. It is
    // neither taken nor covered by the 200 at joining, so it alone is due.
    EXPECT_EQ(ActivityMgr::CheckTeamTreasureUnClaimRewards(), 300);
    EXPECT_EQ(ActivityMgr::TeamTreasureUnClaimBoxRewards, 1) << "the third box";
}

TEST_F(TeamEventRules, TheTreasureCompletesEarlyFallsBackWhenTheTotalDropsAndMovesTheTierAtTheEnd) {
    TreasureTiers();
    WallClock::Simulate(At(2, 9)); // Monday
    treasureTier = 0;
    Own().TreasureTierType = 0;
    Team(4, At(2, 9));
    ActivityMgr::CheckTeamTreasureActivity(false);
    ASSERT_EQ(Info(ActivityType::TeamTreasure).State, 1);
    EXPECT_EQ(Info(ActivityType::TeamTreasure).EndTime, At(5, 8));

    // The mates have nothing, so the player's points are the team's total. 300 reaches the last
    // box of tier 0, and the event completes on Monday, well before its end on Thursday.
    Own().TreasureScore = 300;
    ActivityMgr::CheckTeamTreasureActivity(false);
    EXPECT_EQ(Info(ActivityType::TeamTreasure).State, 3);
    ActivityMgr::CheckTeamTreasureActivity(true);
    EXPECT_EQ(Info(ActivityType::TeamTreasure).State, 4);
    // Below 300 the last box is no longer reached, so even a completion already claimed returns to
    // running.
    Own().TreasureScore = 250;
    ActivityMgr::CheckTeamTreasureActivity(false);
    EXPECT_EQ(Info(ActivityType::TeamTreasure).State, 1);

    // Two boxes opened: the team stays on its tier next week.
    WallClock::Simulate(At(5, 9));
    ActivityMgr::CheckTeamTreasureActivity(false);
    EXPECT_EQ(Info(ActivityType::TeamTreasure).State, 2);
    ActivityMgr::CheckTeamTreasureActivity(true);
    EXPECT_EQ(Info(ActivityType::TeamTreasure).State, 0);
    const TeamData& team = *FirebaseDbMgr::myTeamData();
    // At 250 points the boxes at 100 and 200 were open, which gives offset 0. The tier moves to
    // lastTreasureTierType, and treasureTierType becomes -1 so that next week chooses anew.
    EXPECT_EQ(std::tie(team.treasureTierOffset, team.lastTreasureTierType, team.treasureTierType),
              std::tuple(0, 0, -1));
}

TEST_F(TeamEventRules, TheNextWeeksTierOffsetFollowsTheBoxesOpened) {
    TreasureTiers();
    WallClock::Simulate(At(4, 9));
    // On tier 0, 300 points open all three boxes and raise the next tier by one; 200 open two and
    // keep it; 150 open one and 0 open none, and both lower it by one.
    for (const auto [score, offset] : {std::pair(300, 1), std::pair(150, -1), std::pair(0, -1), std::pair(200, 0)}) {
        treasureTier = 0;
        Own().TreasureTierType = 0;
        Own().TreasureScore = score;
        Team(2, At(4, 9));
        // Opened by hand with its end on Thursday at 08:00, so the claim below, made at 09:00,
        // meets an ended event.
        Events().OpenActivity(ActivityType::TeamTreasure, At(5, 8));
        ActivityMgr::ResetTeamTreasure();
        ActivityMgr::InitTeamTreasureRewards();
        WallClock::Simulate(At(5, 9));
        ActivityMgr::CheckTeamTreasureActivity(true);
        EXPECT_EQ(FirebaseDbMgr::myTeamData()->treasureTierOffset, offset) << score;
        // Back to Wednesday, so that the next case again builds its team and opens its event
        // inside the week.
        WallClock::Simulate(At(4, 9));
    }
}

// Groups and positions count from 1, so the 31st team opens group 2 at position 1. The number 0
// gives 0 for both, which no placed team has.
TEST(TeamEventGroups, TeamsFillGroupsOfThirtyInTheOrderTheyArePlaced) {
    for (const auto [n, group, position] : {std::tuple(1, 1, 1), std::tuple(30, 1, 30), std::tuple(31, 2, 1),
                                            std::tuple(60, 2, 30), std::tuple(0, 0, 0)}) {
        EXPECT_EQ(FirebaseDbMgr::GetTeamBattleGroupByGroupNum(n, 30), group) << n;
        EXPECT_EQ(FirebaseDbMgr::GetTeamTournamentGroupPosByGroupNum(n, 30), position) << n;
    }
}

// The badge is padded to two digits, 7 to 07, while 123 keeps its three. Of a text with too few
// fields nothing is read, not even the team id it begins with; the place passed beside it is kept
// as uid if the flag is true.
TEST(TeamEventGroups, RowTextsKeepABadgeOfTwoDigitsAndAShortTextKeepsOnlyItsPlace) {
    EXPECT_EQ(TeamBattleRankData("7", "", "Larks", 40, 7).RowText(), "7_Larks_07_40");
    EXPECT_EQ(TeamBattleRankData("7", "", "Larks", 40, 123).RowText(), "7_Larks_123_40");
    const TeamBattleRankData row("7_Larks_07_40", "20260308/1/1/3", true);
    EXPECT_EQ(std::tie(row.teamId, row.name, row.badgeId, row.score), std::tuple("7", "Larks", 7, 40));
    const TeamBattleRankData shortRow("7_Larks", "20260308/1/1/3", true);
    EXPECT_EQ(std::tie(shortRow.uid, shortRow.teamId, shortRow.score), std::tuple("20260308/1/1/3", "", 0));
    EXPECT_EQ(TeamBattleRankData("7_Larks_07_40", "x", false).uid, "");
}

TEST_F(TeamEventRules, AGroupReadKeepsOneRowATeamAndTheOwnRowShowsTheTeamsCurrentScore) {
    Events().OpenActivity(ActivityType::TeamBattle, At(8, 8));
    Own().BattleState = 1;
    Own().BattleScore = 70;
    Team(3, At(5, 9), {{0, 20}, {0, 5}}, "20260308/1/1/2");
    FirebaseDbMgr::SetMyTeamBattleId("20260308/1/1/2");
    // Four rows give three: the Hawks appear twice and keep the row with 120. The own row arrives
    // with 3 points, but the team's current total of 95 is shown in its place, which levels it
    // with the Owls and leaves it second, at index 1.
    ASSERT_TRUE(FirebaseDbMgr::DealTeamBattleData(
        {{"1", "9_Hawks_02_120"}, {"2", "7_Larks_05_3"}, {"3", "9_Hawks_02_40"}, {"4", "11_Owls_04_95"}}));
    const std::vector<TeamBattleRankData>& rows = FirebaseDbMgr::myTeamBattleRankDatas();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(std::tie(rows[0].teamId, rows[0].score), std::tuple("9", 120));
    EXPECT_EQ(std::tie(rows[1].teamId, rows[1].score), std::tuple("7", 95)) << "20 + 5 + 70";
    EXPECT_EQ(FirebaseDbMgr::GetMyTeamBattleRankData()->rankIndex, 1);
    EXPECT_TRUE(FirebaseDbMgr::isTeamBattleDataLoaded());
    // A document without rows keeps what was read before.
    EXPECT_FALSE(FirebaseDbMgr::DealTeamBattleData({}));
    EXPECT_EQ(FirebaseDbMgr::myTeamBattleRankDatas().size(), 3u);
}

TEST_F(TeamEventRules, TheHomeButtonsTournamentPlaceIsForgottenAfterTheEndAndForAnotherIssueOrTeam) {
    Events().OpenActivity(ActivityType::TeamTournament, At(9, 8));
    // The stored text is the issue, the team id and the place index. It counts only if the issue
    // is that of the open tournament, the id is the player's team and the index is not negative;
    // anything else, a missing field too, gives -1.
    const std::string issue = FirebaseDbMgr::GetTeamTournamentIssue(At(9, 8));
    struct Case {
        std::string stored;
        int expected;
    };
    for (const Case& c : {Case{issue + "_7_4", 4}, Case{issue + "_8_4", -1}, Case{"20260301_7_4", -1},
                          Case{issue + "_7_-2", -1}, Case{issue + "_7", -1}}) {
        PrefsU::SetString("kTeamTournamentMainRank", c.stored);
        EXPECT_EQ(FirebaseDbMgr::GetTeamTournamentRankIndexForMain(), c.expected) << c.stored;
    }
    PrefsU::SetString("kTeamTournamentMainRank", issue + "_7_4");
    WallClock::Simulate(At(9, 9));
    EXPECT_EQ(FirebaseDbMgr::GetTeamTournamentRankIndexForMain(), -1) << "ended";
    // The clock goes back inside the tournament, so that leaving the team is the one remaining
    // reason for -1.
    WallClock::Simulate(At(5, 9));
    Own().TeamId = 0;
    EXPECT_EQ(FirebaseDbMgr::GetTeamTournamentRankIndexForMain(), -1) << "no team";
}

// The battle's and the tournament's panels are twins: each moves the score of its own event, and only while that
// event runs.
TEST_F(TeamEventRules, EachScorePanelMovesTheScoreOfItsOwnEventWhileItRuns) {
    Team(12, At(5, 9));
    ActivityMgr::CheckTeamBattleActivity(false);
    ASSERT_EQ(Info(ActivityType::TeamBattle).State, 1);
    const Ref<TeamBattleAlert_GM> battle = Node::Create("TeamBattleAlert_GM")->AddComponent<TeamBattleAlert_GM>();
    const Ref<TeamTournamentAlert_GM> tournament =
        Node::Create("TeamTournamentAlert_GM")->AddComponent<TeamTournamentAlert_GM>();
    // Both start at 0, so each sum below shows just what the panels added.
    Own().BattleScore = Own().TournamentScore = 0;
    const GMHandlers& battleTable = TeamBattleAlert_GM::Table();
    battleTable.clicks.at("OnClick_AddCount100")(*battle);
    // The typed number is kept by the panel and added only by the AddCountN click: 100 + 7 makes
    // 107.
    battleTable.inputEnds.at("OnInputEnd_Count")(*battle, "7");
    battleTable.clicks.at("OnClick_AddCountN")(*battle);
    TeamTournamentAlert_GM::Table().clicks.at("OnClick_AddCount10")(*tournament);
    EXPECT_EQ(Own().BattleScore, 107);
    EXPECT_EQ(Own().TournamentScore, 0) << "the tournament is not running on a Thursday";
    // Setting the state is not bound to a running event, unlike adding points: the tournament's
    // score becomes -1 on a Thursday, and the battle's stays at 107.
    TeamTournamentAlert_GM::Table().clicks.at("OnClick_SetState1")(*tournament);
    EXPECT_EQ(Own().TournamentScore, -1);
    EXPECT_EQ(Own().BattleScore, 107);
}
