// The team tournament's member board as data, its bars' fill and the scene a count stands in: the headers that
// group the members, the own row's slide past them, and where each count puts the bar.
#include "game/config/RewardTables.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/events/team/tournament/TeamTournamentProgress.h"
#include "game/events/team/tournament/TeamTournamentRows.h"

#include <gtest/gtest.h>

namespace {

// Ids follow the list's order (m0, m1, ...). The rows rank members in the order they are given,
// without sorting by score, so a test must pass them already in board order.
std::vector<TeamTournamentMemberData> Members(std::vector<int> scores) {
    std::vector<TeamTournamentMemberData> members;
    for (size_t i = 0; i < scores.size(); ++i) {
        TeamMemberData m;
        m.id = "m" + std::to_string(i);
        members.emplace_back(m, scores.at(i), int64_t(i));
    }
    return members;
}

// The keys in drawing order, so one comparison checks both which headers and notices exist and
// where they stand among the members.
std::vector<std::string> Keys(const TeamTournamentRankRows& rows) {
    std::vector<std::string> keys;
    for (const auto& row : rows.Rows) keys.push_back(row.Key);
    return keys;
}

}

TEST(TeamTournamentRankRows, HeadersStandAboveTheFirstMemberOfTheirTierAndNoticesMarkZeroAndNegativeScores) {
    // Both zeros fall below the lower bound of 10, so they share title:3, and notice:1 stands once
    // above the first of them. The title takes 184 and the notice 90, which puts the first member
    // at 274; each member row then adds 188.
    const TeamTournamentRankRows zeros(Members({0, 0}), 10, 30);
    EXPECT_EQ(Keys(zeros), (std::vector<std::string>{"title:3", "notice:1", "member:m0", "member:m1"}));
    EXPECT_EQ(zeros.Rows.at(1).Start, 184);
    EXPECT_EQ(zeros.Rows.at(2).Start, 274);
    EXPECT_EQ(zeros.Height(), 274 + 2 * 188);

    // Both bounds are inclusive: 30 gets title:5 and 10 still belongs to title:4 with 29. The
    // negative score stays in tier 3 but gets notice:2 above it.
    const TeamTournamentRankRows mixed(Members({30, 29, 10, 4, -1}), 10, 30);
    EXPECT_EQ(Keys(mixed), (std::vector<std::string>{"title:5", "member:m0", "title:4", "member:m1", "member:m2",
                                                     "title:3", "member:m3", "notice:2", "member:m4"}));
    // Ranks count members only, from 0, while rows count headers and notices too: rank 4 is row 8
    // after three titles and one notice. A rank outside the five members gives -1.
    EXPECT_EQ(mixed.RowForRank(4), 8);
    EXPECT_EQ(mixed.RowForRank(-1), -1);
    EXPECT_EQ(mixed.RowForRank(5), -1);
    ASSERT_TRUE(mixed.Find("title:4"));
    EXPECT_EQ(mixed.Find("title:4")->Height, 206);
}

// The own row (m2) climbs past two members: each passed row shows its new rank once the row has passed its middle,
// and the moving row's own rank counts down as it passes them.
TEST(TeamTournamentRankTransition, PassedRowsTakeTheirNewRankAtTheirMiddleAndTheMovingRankCountsAlong) {
    std::vector<TeamTournamentMemberData> members = Members({5, 4, 3});
    // Bounds far above the scores keep all three members under one header, so only member rows
    // move.
    const TeamTournamentRankRows before(members, 100, 200);
    // Moves m2 to the front, giving m2, m0, m1. The scores stay as they were, since the order
    // alone decides the rank.
    std::rotate(members.begin(), members.begin() + 2, members.end());
    const TeamTournamentRankRows after(members, 100, 200);
    TeamTournamentRankTransition move(before, after, "member:m2");
    EXPECT_EQ(move.RankDistance(), 2);
    EXPECT_FLOAT_EQ(move.Distance(), 2 * 188);
    const TeamTournamentRankRows::Row& first = *after.Find("member:m0"); // rank 0 before, 1 after
    struct Case {
        float progress;
        int shownRank, movingRank;
        // Measured from the row's place in the new layout: -188 is one member row higher, where m0
        // stood before.
        float offset;
    };
    // m2 passes m1 in the first half of the move and m0 in the second, so the middles are at 0.25
    // and 0.75. At 0.24 nothing has changed yet; at 0.76 both ranks have switched, and m0 still
    // has (1 - 0.76) / 0.5 = 0.48 of a row to go.
    for (const Case& c :
         {Case{0, 0, 2, -188}, Case{0.24f, 0, 2, -188}, Case{0.76f, 1, 0, -188 * 0.48f}, Case{1, 1, 0, 0}}) {
        move.Progress = c.progress;
        EXPECT_EQ(move.DisplayRank(first), c.shownRank) << c.progress;
        EXPECT_EQ(move.MovingRank(), c.movingRank) << c.progress;
        EXPECT_NEAR(move.Offset(first), c.offset, 0.01) << c.progress;
    }
    EXPECT_FLOAT_EQ(move.ProgressAfterPassingRanks(1), 0.5f);
    EXPECT_FLOAT_EQ(move.ProgressAfterPassingRanks(2), 1);
    EXPECT_FLOAT_EQ(move.ProgressAfterPassingRanks(0), 0);
}

TEST(TeamTournamentRankTransition, AHeaderNewInTheNewRowsSlidesInFromARowAbove) {
    const TeamTournamentRankRows before(Members({0, 0}), 10, 30);
    std::vector<TeamTournamentMemberData> members = Members({0, 0});
    // 12 reaches the lower bound of 10, so m1 leaves tier 3 and brings in title:4, while m0 keeps
    // title:3 and notice:1 in use.
    members.at(1)._tournamentScore = 12;
    std::swap(members.at(0), members.at(1));
    const TeamTournamentRankRows after(members, 10, 30);
    TeamTournamentRankTransition move(before, after, "member:m1");
    const TeamTournamentRankRows::Row& header = *after.Find("title:4");
    EXPECT_TRUE(move.IsNew(header));
    move.Progress = 0.25f;
    // A new header has no old place to start from, so it begins its own height of 206 above its
    // new one; after a quarter of the move, three quarters remain.
    EXPECT_FLOAT_EQ(move.Offset(header), -206 * 0.75f);
    EXPECT_FALSE(move.IsNew(*after.Find("notice:1")));
}

TEST(TeamTournamentProgressBar, TheThresholdsSitAtFixedSharesOfTheBarWhateverTheirCounts) {
    struct Case {
        int count, base, value;
    };
    // Stage 1 at 2, 4, 7, 10; stage 2 at 14, 18, 23, 30 starting from 10.
    for (const Case& c : {Case{2, 0, 230}, Case{4, 0, 500}, Case{7, 0, 770}, Case{10, 0, 1000}, Case{1, 0, 115},
                          Case{0, 0, 0}, Case{12, 0, 1000}}) {
        const float ratio = TeamTournamentProgress::GetStagedFillRatio(c.count, 2, 4, 7, 10, c.base);
        // The value is the ratio in thousandths. Counts between thresholds are interpolated: 1 is
        // half of the way to 2, so half of 230, and 12 is held at the full 1000.
        EXPECT_EQ(TeamTournamentProgress::StagedValue(ratio), c.value) << c.count;
    }
    // The base is the previous stage's end and the empty end of this bar: 12 is halfway from 10 to
    // 14 and gives 115, and a count below the base stays at 0.
    for (const Case& c : {Case{10, 10, 0}, Case{12, 10, 115}, Case{14, 10, 230}, Case{9, 10, 0}}) {
        const float ratio = TeamTournamentProgress::GetStagedFillRatio(c.count, 14, 18, 23, 30, c.base);
        EXPECT_EQ(TeamTournamentProgress::StagedValue(ratio), c.value) << c.count;
    }
    // Thresholds out of order fall back to a plain share of the last one.
    EXPECT_FLOAT_EQ(TeamTournamentProgress::GetStagedFillRatio(5, 4, 2, 7, 10, 0), 0.5f);
    // With a last threshold of 0 there is nothing to take a share of, and the result is 0 rather
    // than a division by zero.
    EXPECT_FLOAT_EQ(TeamTournamentProgress::GetStagedFillRatio(5, 0, 0, 0, 0, 0), 0);
}

TEST(TeamTournamentScenes, ACountOnAThresholdBelongsToTheHigherStepAndStageEndsOpenTheNextScene) {
    // Four counts to a stage: 10 ends the first and 30 the second.
    const int counts[] = {2, 4, 7, 10, 14, 18, 23, 30};
    int id = 0;
    for (int rank = 1; rank <= 8; ++rank)
        TeamTournamentRewardCFG::items[std::to_string(++id)] = {
            .ID = id, .Type = 0, .Count = counts[rank - 1], .Rank = rank, .Reward = "1|2_10"};
    // A ninth step whose count of 8 lies inside stage 1 must not shift the steps: a score of 9 is
    // still expected at step 3.
    TeamTournamentRewardCFG::items["9"] = {.ID = 9, .Type = 0, .Count = 8, .Rank = 9, .Reward = "3"};
    TeamTournamentRewardCFG::items["10"] = {.ID = 10, .Type = 1, .Rank = 1, .Reward = "2_100"};
    TeamTournamentRewardCFG::items["11"] = {.ID = 11, .Type = 2, .Rank = 1, .Reward = "2_50"};
    // Must follow the filling of the table, as the scene lookup below relies on the rewards set up
    // here.
    ActivityMgr::InitTeamTournamentRewards();
    struct Case {
        int score, scene, step;
    };
    // A stage's last count gives step 0 of the next scene, never a step 4: 9 is scene 0, step 3,
    // and 10 is scene 1, step 0. From 30 on it stays at scene 2, step 0.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{2, 0, 1}, Case{7, 0, 3}, Case{9, 0, 3}, Case{10, 1, 0},
                          Case{14, 1, 1}, Case{23, 1, 3}, Case{30, 2, 0}, Case{99, 2, 0}}) {
        // No case expects -1, so an output the call leaves unset fails the comparison.
        int scene = -1, step = -1;
        TeamTournamentAlert::GetShownSceneStep(c.score, scene, step);
        EXPECT_EQ(std::tie(scene, step), std::tie(c.scene, c.step)) << c.score;
    }
}
