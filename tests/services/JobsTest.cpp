// The jobs on a world held in memory, with the texts they write read back by the game's own readers.
#include "services/jobs/Jobs.h"
#include "engine/assets/Assets.h"
#include "engine/core/Json.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamMemberData.h"
#include "game/social/TeamRecords.h"
#include "services/jobs/MemoryJobStore.h"
#include "services/jobs/Population.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Wednesday 13 January 2027, 12:00 UTC.
constexpr int64_t kNow = 1'799'841'600'000;
// In milliseconds, as kNow is; the population test uses it to run the same job again a day later.
constexpr int64_t kDay = 86'400'000;

// A player's rank record. The four fixed figures (3, 1000, 2 and 4) differ from one another, so a
// board row that put one in another's place would fail the check of Amy's row. The default team
// "0" stands for a player in no team.
ValueMap Player(const std::string& name, int lv, int keys, int region, const std::string& team = "0") {
    return {{"N", name}, {"H", 3}, {"B", 1000}, {"S", 2}, {"Z", 4}, {"L", lv}, {"K", keys}, {"R", region}, {"T", team}};
}

// A team's entry in the index under Team/{id}. The figures a test doesn't pass are fixed, and a
// test that needs another one, such as a group's score, sets that key on the map it gets back. The
// badge of 7 comes back in the boards and, as "07", in the group rows.
ValueMap IndexEntry(const std::string& name, int members, int score, int activity, int region = 1, int level = 0) {
    return {{"n", name},   {"b", 7},     {"c", members}, {"s", score}, {"a", activity}, {"p", 0},
            {"r", region}, {"l", level}, {"k", 0},       {"t", 1},     {"j", 0},        {"f", 0}};
}

// GoogleTest builds a new fixture for each test, so each one starts from its own empty world and
// no test depends on what another wrote.
class JobsOnAWorld : public testing::Test {
protected:
    // Holds, empty, the collections that most of the tests' team and player documents lie in.
    // Tests that use others, such as a ladder week's boards or the groups, hold those themselves
    // before they run the job.
    JobsOnAWorld() {
        for (const char* collection : {"/TeamData", "/TeamData/Team/0", "/UserData"})
            world.Hold(DbPath(collection), {});
    }

    // Falls back to a default Value where the document has no entries, so a board that was not
    // written shows as a failed comparison in the test that asked for it.
    Value Entries(const std::string& document) {
        return world.ReadDocument(DbPath(document)).fields.ValueOr("entries", Value());
    }
    // The keys come in the order the map holds them, which is the board's order and not the
    // alphabet's: a board is expected to list "bob" before "amy". That is why the tests can check
    // a ranking with ElementsAre.
    std::vector<std::string> Keys(const Value& entries) {
        std::vector<std::string> keys;
        for (const auto& [key, row] : entries.AsMap()) keys.push_back(key);
        return keys;
    }

    MemoryJobStore world;
};

}

// A server without the starter tables beside it still serves, with an empty world.
TEST(Jobs, WithoutTheContentThereIsNoPopulationAndNoFault) {
    // The mounted folder is shared by the whole process, so it is noted here and mounted again
    // below. The checks between are EXPECT and not ASSERT: a failure does not return early and
    // leave the later tests without content.
    const std::string kept = Assets::Folder();
    Assets::MountNothing();
    EXPECT_FALSE(Population::Load());
    Assets::Mount(kept);
    EXPECT_TRUE(Population::Load());
}

TEST(Jobs, AnIssueIsTheUtcDateOfItsMoment) {
    // kNow is noon, so twelve hours on less a millisecond is the last moment of the 13th, and one
    // millisecond more is midnight, which already belongs to the 14th.
    EXPECT_EQ(Jobs::IssueOf(kNow), "20270113");
    EXPECT_EQ(Jobs::IssueOf(kNow + 12 * 3'600'000 - 1), "20270113");
    EXPECT_EQ(Jobs::IssueOf(kNow + 12 * 3'600'000), "20270114");
    EXPECT_EQ(Jobs::IssueOf(0), "19700101");
}

TEST_F(JobsOnAWorld, PlayerBoardsRankByLevelKeysAndNameInTheWorldAndEachRegion) {
    // Amy, Bob and Cat share level 400, so Bob leads by his 9 keys. Amy and Cat tie on keys too
    // and fall to their names, and Dan's level 90 puts him last. Underscores part the fields of a
    // row, so Bob's name also checks that a name holding them is read back whole.
    world.Put(DbPath("UserRankData/amy"), Player("Amy", 400, 2, 3, "12_Larks_4"));
    world.Put(DbPath("UserRankData/bob"), Player("Bob_The_Builder", 400, 9, 0));
    world.Put(DbPath("UserRankData/cat"), Player("Cat", 400, 2, 3, "9_Not a name_5"));
    world.Put(DbPath("UserRankData/dan"), Player("Dan", 90, 0, 3));
    world.Hold(DbPath("/Rank/Ladder/20270117"), {});
    // A board from an earlier run, for a region that none of the four players is in. The job has
    // to empty it: left alone, it would go on showing a player who is no longer there.
    world.PutDocument(DbPath("/TeamData/UserRank_Region_44"), {{"entries", ValueMap{{"gone", "1_1_5_0_44_0_Gone"}}}});
    Jobs::BuildBoards(world, kNow);

    const Value global = Entries("/TeamData/UserRank_Global");
    EXPECT_THAT(Keys(global), ElementsAre("bob", "amy", "cat", "dan"));
    const UserRankData amy("amy", global.Member("amy").AsText());
    EXPECT_EQ(std::tie(amy.headId, amy.badgeId, amy.borderId, amy.nameStyleId, amy.lv, amy.key, amy.region),
              std::tuple(3, 4, 1000, 2, 400, 2, 3));
    EXPECT_EQ(std::tie(amy.teamId, amy.teamName, amy.teamBadge, amy.name), std::tuple(12, "Larks", 4, "Amy"));
    const UserRankData bob("bob", global.Member("bob").AsText());
    // Bob's record has region 0 and his row has region 1, so the change is made in the row itself
    // and not just in the choice of board.
    EXPECT_EQ(std::tie(bob.teamId, bob.region, bob.name), std::tuple(0, 1, "Bob_The_Builder"));
    const UserRankData cat("cat", global.Member("cat").AsText());
    EXPECT_EQ(std::tie(cat.teamId, cat.name), std::tuple(0, "Cat")) << "a team field that no team could have";

    EXPECT_THAT(Keys(Entries("/TeamData/UserRank_Region_3")), ElementsAre("amy", "cat", "dan"));
    EXPECT_THAT(Keys(Entries("/TeamData/UserRank_Region_1")), ElementsAre("bob")) << "region 0 ranks with the world";
    EXPECT_EQ(Entries("/TeamData/UserRank_Region_44"), Value(ValueMap())) << "a region whose players all left";
}

TEST_F(JobsOnAWorld, ABoardKeepsItsBest300AndIsWrittenOnlyWhenItChanges) {
    // One player more than a board holds, at levels 1 to 301. "p301" must come first, and "p1",
    // with the lowest level, is the one that falls off.
    for (int i = 1; i <= 301; ++i) world.Put(DbPath("UserRankData/p" + std::to_string(i)), Player("P", i, 0, 1));
    Jobs::BuildBoards(world, kNow);
    const Value global = Entries("/TeamData/UserRank_Global");
    EXPECT_EQ(global.AsMap().size(), 300u);
    EXPECT_EQ(Keys(global).front(), "p301");
    EXPECT_FALSE(global.AsMap().contains("p1"));

    // Nothing in the world changes between the two runs, so the second must add no write at all,
    // for the regions' boards as well as the world's.
    const size_t writes = world.Writes().size();
    Jobs::BuildBoards(world, kNow);
    EXPECT_EQ(world.Writes().size(), writes);
}

TEST_F(JobsOnAWorld, TeamBoardsListTeamsWithMembersByScoreInTheRowsOfTheRankTab) {
    world.Put(DbPath("Team/4"), IndexEntry("Owls", 6, 1753, 40, 3));
    world.Put(DbPath("Team/5"), IndexEntry("Bakers", 2, 2760, 10));
    // A team with no members gets no row, which leaves two teams on the world's board. Bakers come
    // first with 2760 points over the 1753 of Owls, though they have fewer members.
    world.Put(DbPath("Team/6"), IndexEntry("Empty", 0, 0, 0));
    Jobs::BuildBoards(world, kNow);
    const Value global = Entries("/TeamData/TeamRank_Global");
    // An ASSERT, since the lines below index the list. The teams' boards hold a list of rows,
    // where the players' boards hold a map by account.
    ASSERT_EQ(global.AsList().size(), 2u);
    const TeamRankData first(global.AsList()[0].AsText());
    EXPECT_EQ(std::tie(first.id, first.name, first.badge, first.memberCount, first.score, first.region),
              std::tuple(5, "Bakers", 7, 2, 2760, 1));
    EXPECT_EQ(TeamRankData(global.AsList()[1].AsText()).name, "Owls");
    EXPECT_EQ(Entries("/TeamData/TeamRank_Region_3").AsList().size(), 1u);

    // Where the team's document is there, its members and their levels and keys are the count and the score: a
    // member's game wrote the entry, the leader and the members wrote the document. A level past the one after the
    // last counts as that one.
    world.Put(DbPath("Team/4/s"), 99'999);
    // Ann gives 1201 + 6, and Bo's 99999 is cut to 1201 with no keys, so Owls score 2408 in place
    // of the 99,999 in their entry. That is still under the 2760 of Bakers, who have no document
    // and keep their entry's figures, so Owls stay second.
    world.PutDocument(DbPath("/TeamData/Team/0/4"),
                      {{"members", ValueMap{{"a", "1_1_1_1201_6_0_Ann"}, {"b", "0_1_1_99999_0_0_Bo"}}}});
    Jobs::BuildBoards(world, kNow);
    const TeamRankData owls(Entries("/TeamData/TeamRank_Global").AsList()[1].AsText());
    EXPECT_EQ(std::tie(owls.name, owls.memberCount, owls.score), std::tuple("Owls", 2, 1201 + 6 + 1201));
}

TEST_F(JobsOnAWorld, LadderBoardsRankEachRecentWeekByItems) {
    const DbPath week("LadderTournamentData/20270117");
    // Amy has more items at a lower tier than Bob (120 at tier 3 against 90 at tier 5), so a board
    // that ranked by tier first would turn the two round.
    world.Put(week.Child("amy"), ValueMap{{"N", "Amy"}, {"H", 2}, {"L", 3}, {"P", 120}, {"R", 5}, {"T", "0"}});
    world.Put(week.Child("bob"), ValueMap{{"N", "Bob"}, {"H", 2}, {"L", 5}, {"P", 90}, {"R", 5}, {"T", "0"}});
    // This week ended 24 days before kNow, well past the seven days for which a week's boards are
    // still built.
    world.Put(DbPath("LadderTournamentData/20261220/old"), ValueMap{{"N", "Old"}, {"P", 1}});
    world.Hold(DbPath("/Rank/Ladder/20270117"), {});
    Jobs::BuildBoards(world, kNow);

    const Value board = Entries("/Rank/Ladder/20270117/LadderRank_Global");
    EXPECT_THAT(Keys(board), ElementsAre("amy", "bob"));
    const LadderRankData amy("amy", board.Member("amy").AsText());
    EXPECT_EQ(std::tie(amy.tierId, amy.score, amy.region), std::tuple(3, 120, 5));
    EXPECT_THAT(Keys(Entries("/Rank/Ladder/20270117/LadderRank_Region_5")), ElementsAre("amy", "bob"));
    // Looks through the paths of all writes, so a board of the old week would be found under
    // whatever name it had. Writes() lists what the job wrote and not what the test put there: the
    // old row above was stored under this same date.
    EXPECT_TRUE(std::ranges::none_of(world.Writes(), [](const MemoryJobStore::Write& write) {
        return write.path.Text().find("20261220") != std::string::npos;
    })) << "a week over more than seven days ago is left as it ended";
}

TEST_F(JobsOnAWorld, RecommendationsAreTheTeamsThatTakeMembersMostActiveFirst) {
    world.Put(DbPath("Team/1"), IndexEntry("Quiet", 3, 100, 12));
    world.Put(DbPath("Team/2"), IndexEntry("Busy", 7, 100, 600, 1, 50));
    // Full and Gone are the most active of the four, so they would head the list if they were
    // merely sorted. They are missing because one has 50 members and the other has none.
    world.Put(DbPath("Team/3"), IndexEntry("Full", 50, 100, 900));
    world.Put(DbPath("Team/4"), IndexEntry("Gone", 0, 0, 900));
    Jobs::WriteRecommendations(world);
    const Value list = world.ReadDocument(DbPath("/TeamData/TeamRecommendations")).fields.at("recommendations");
    ASSERT_EQ(list.AsList().size(), 2u);
    const TeamRecommendationData busy(list.AsList()[0].AsText());
    EXPECT_EQ(std::tie(busy.id, busy.name, busy.badge, busy.memberCount, busy.requireLv, busy.memberActivityScore),
              std::tuple(2, "Busy", 7, 7, 50, 600));
    EXPECT_EQ(TeamRecommendationData(list.AsList()[1].AsText()).name, "Quiet");
}

TEST_F(JobsOnAWorld, GroupIdsGoOnceTheirWeekIsOverAndSoDoesWhatIsNoGroupId) {
    // The first part of an id is the day its week ends. With kNow on 13 January, team 1's ended
    // yesterday, team 2's ends today and still counts, and team 3's is a week ahead. Team 4's
    // value is a path to another place and no group id, so it goes as well.
    const std::map<std::string, std::string> ids = {
        {"1", "20270112/1/3/7"}, {"2", "20270113/1/3/8"}, {"3", "20270120/1/1/1"}, {"4", "../../UserData/x"}};
    for (const auto& [team, id] : ids) {
        world.Put(DbPath("TeamData/" + team + "/BattleGroupId"), id);
        world.Put(DbPath("TeamData/" + team + "/TournamentGroupId"), id);
    }
    Jobs::ClearGroupIds(world, kNow);
    // ReadEach gathers the named node of each team under the team's id, so the keys are the teams
    // that still have one. Both kinds of group id are cleared by the same rule.
    for (const char* node : {"BattleGroupId", "TournamentGroupId"}) {
        EXPECT_THAT(Keys(Value(world.ReadEach(DbPath("TeamData"), node))), ElementsAre("2", "3")) << node;
    }
}

// A team's row in its group takes the figure its members' games counted, no further than their own entries in the
// team's document reach, and only where the team's own group id places it.
TEST_F(JobsOnAWorld, ATeamsRowInItsGroupTakesItsIndexScoreWhereItsOwnGroupIdPlacesIt) {
    const Rules::Limits saved = Rules::CurrentLimits();
    // Puts the limits back on every way out of the test, since they are shared by the whole
    // process. A shared_ptr calls its deleter even when it holds a null pointer, which a
    // unique_ptr would not do.
    const std::shared_ptr<void> restore(nullptr, [&](void*) { Rules::SetLimits(saved); });
    Rules::Limits limits = saved;
    // Two items a point, then the last step's 3 points every 8 items past the title's 4.
    limits.tournament = {.steps = {{2, 1}, {4, 1}}, .last = {8, 3}, .titleItems = 4};
    Rules::SetLimits(limits);
    // Each member's entry: time_activities_treasure_battle_tournament, the running event's and the one before.
    const std::string played = std::to_string(kNow / 1000 - 1'748'000'000);
    // The sixth field is the running battle's score and the eighth the running tournament's items.
    // The last names the event week they belong to, the same day that the group ids below begin
    // with.
    const auto entry = [&](const std::string& time, int battle, int items) {
        return time + "_0_5_0_0_" + std::to_string(battle) + "_0_" + std::to_string(items) + "_0_20270117";
    };
    // The battle can reach 600 + 300 = 900. In the tournament Ann's 20 items pass both steps for 2
    // points, and the 16 past the title's 4 make two rounds of 8 for 6 more; Bo's 3 items pass
    // only the first step, for 1. Cy's large figures carry an old time and count for nothing.
    world.PutDocument(
        DbPath("/TeamData/Team/0/11"),
        {{"members", ValueMap{{"ann", "1_1_1_9_0_0_Ann"}, {"bo", "0_1_1_9_0_0_Bo"}, {"cy", "0_1_1_9_0_0_Cy"}}},
         {"memberDatas", ValueMap{{"ann", entry(played, 600, 20)},
                                  {"bo", entry(played, 300, 3)},
                                  {"cy", entry("100", 9000, 900)}}}}); // a season ago
    ValueMap owls = IndexEntry("Owls", 6, 100, 0);
    // This entry names row 5 of battle group 20270117/1/2, with its figure in "j", and row 3 of a
    // tournament group, with its figure in "f". The battle's 840 is under the 900 the members
    // reached and stands; the tournament's 77 is cut to 9.
    owls["z"] = "20270117/1/2/5";
    owls["j"] = 840;
    owls["y"] = "20270117/1/1/3";
    owls["f"] = 77; // typed: the entries give 2 + 6 + 1 points
    world.Put(DbPath("Team/11"), owls);
    ValueMap larks = IndexEntry("Larks", 1, 10, 0);
    larks["z"] = "20270117/1/2/7";
    larks["j"] = 5000; // typed, with no member who scored
    world.PutDocument(DbPath("/TeamData/Team/0/13"), {{"members", ValueMap{{"di", "1_1_1_9_0_0_Di"}}}});
    world.Put(DbPath("Team/13"), larks);
    world.Put(DbPath("TeamData/13/BattleGroupId"), "20270117/1/2/7");
    world.Put(DbPath("TeamData/11/BattleGroupId"), "20270117/1/2/5");
    world.Put(DbPath("TeamData/11/TournamentGroupId"), "20270117/1/1/3");
    // The entry claims row 6, but the team's own BattleGroupId says row 9. As the two disagree,
    // row 6 must keep what another team has there.
    ValueMap impostor = IndexEntry("Imps", 2, 100, 0);
    impostor["z"] = "20270117/1/2/6"; // another team's place
    impostor["j"] = 99999;
    world.Put(DbPath("Team/12"), impostor);
    world.Put(DbPath("TeamData/12/BattleGroupId"), "20270117/1/2/9");
    // The collections are worked out from the places the index entries name, so they can be held
    // only once all the entries are in.
    for (const DbPath& collection : Jobs::GroupCollections(world.ReadNode(DbPath("Team")), kNow))
        world.Hold(collection, {});
    world.PutDocument(DbPath("/TeamBattleGroup/20270117/1/2"), {{"6", "40_Hawks_03_500"}});

    Jobs::RewriteGroupRows(world, kNow);
    const ValueMap battle = world.ReadDocument(DbPath("/TeamBattleGroup/20270117/1/2")).fields;
    // A row is the team's id, its name, its badge in two digits and its score. Larks' row further
    // down ends in 0, since no member's entry backs the 5000 in theirs.
    EXPECT_EQ(battle.ValueOr("5", Value()), Value("11_Owls_07_840"));
    EXPECT_EQ(battle.ValueOr("6", Value()), Value("40_Hawks_03_500"));
    EXPECT_EQ(battle.ValueOr("7", Value()), Value("13_Larks_07_0"));
    EXPECT_EQ(world.ReadDocument(DbPath("/TeamTournamentGroup/20270117/1/1")).fields.ValueOr("3", Value()),
              Value("11_Owls_07_9"));

    const size_t writes = world.Writes().size();
    Jobs::RewriteGroupRows(world, kNow);
    EXPECT_EQ(world.Writes().size(), writes) << "a row that stands as it should is not written again";
}

TEST_F(JobsOnAWorld, TheNodesOfATeamWhoseLastMemberLeftGoAndThoseOfLiveTeamsStay) {
    // Only team 6 has a document, and that keeps its nodes. Its member has no record under
    // UserData here, and the team still stays: a missing record does not count as having left.
    world.PutDocument(DbPath("/TeamData/Team/0/6"), {{"name", "Live"}, {"members", ValueMap{{"a", "1_1_1_5_0_0_A"}}}});
    for (const char* team : {"5", "6"}) {
        world.Put(DbPath("Team").Child(team), IndexEntry("T", 1, 5, 2));
        world.Put(DbPath("TeamData").Child(team), ValueMap{{"MsgCount", 3}, {"Msg", ValueMap{{"1", "hi"}}}});
    }
    world.Put(DbPath("TeamData/7"), ValueMap{{"MsgCount", 0}}); // its index went first
    Jobs::ClearAfterLastLeaver(world);
    EXPECT_THAT(Keys(world.ReadNode(DbPath("Team"))), ElementsAre("6"));
    EXPECT_THAT(Keys(world.ReadNode(DbPath("TeamData"))), ElementsAre("6"));
}

// A team that nobody is in any more goes as one whose last member left: one left with no members, and one whose only
// member, its founder, moved to another team without leaving it. A team with one member still in it stays.
TEST_F(JobsOnAWorld, ATeamThatNoOneIsInAnyMoreGoesAsAnEmptiedOne) {
    // Three cases side by side: team 4 lists no one, team 5 lists only "a", whose own record now
    // names team 6, and team 6 lists both players its records name. Membership needs the list and
    // the player's record not to contradict each other, so team 5 counts as empty.
    world.PutDocument(DbPath("/TeamData/Team/0/4"), {{"name", "Bare"}, {"members", ValueMap{}}});
    world.PutDocument(DbPath("/TeamData/Team/0/5"), {{"name", "Left"}, {"members", ValueMap{{"a", "1_1_1_5_0_0_A"}}}});
    world.PutDocument(DbPath("/TeamData/Team/0/6"),
                      {{"name", "Live"}, {"members", ValueMap{{"a", "0_1_1_5_0_0_A"}, {"b", "1_1_1_5_0_0_B"}}}});
    world.Put(DbPath("UserData/a/T"), "6_Live_1");
    world.Put(DbPath("UserData/b/T"), "6_Live_1");
    for (const char* team : {"4", "5", "6"}) {
        world.Put(DbPath("Team").Child(team), IndexEntry("T", 1, 5, 2));
        world.Put(DbPath("TeamData").Child(team), ValueMap{{"MsgCount", 3}});
    }
    Jobs::ClearAfterLastLeaver(world);
    EXPECT_THAT(Keys(world.ReadNode(DbPath("Team"))), ElementsAre("6"));
    EXPECT_THAT(Keys(world.ReadNode(DbPath("TeamData"))), ElementsAre("6"));
    // Here the job removes the document too, not just the two nodes: left in place, it would still
    // list a player who is in another team.
    EXPECT_FALSE(world.ReadDocument(DbPath("/TeamData/Team/0/5")).exists);
    EXPECT_TRUE(world.ReadDocument(DbPath("/TeamData/Team/0/6")).exists);
}

TEST_F(JobsOnAWorld, AnAcceptedPlayersApplicationsAndRequestsElsewhereAreTakenBack) {
    // Only Pia is in the team by both her own record and the team's member list, so only her
    // applications are taken back. Quin is in no team, and Ray's record names a team that doesn't
    // list him.
    world.PutDocument(DbPath("/TeamData/Team/0/6"), {{"members", ValueMap{{"pia", "0_1_1_30_0_0_Pia"}}}});
    world.Put(DbPath("UserData/pia"), ValueMap{{"T", "6_Herons_3"}, {"A", "6_7_8"}});
    world.Put(DbPath("UserData/quin"), ValueMap{{"T", "0"}, {"A", "7"}});
    world.Put(DbPath("UserData/ray"), ValueMap{{"T", "6_Herons_3"}, {"A", "8"}}); // says so, but is no member
    world.Put(DbPath("TeamData/7"),
              ValueMap{{"RequestOpCount", 3}, {"Request", ValueMap{{"pia", "1_1_30_0_Pia"}, {"quin", "1_1_30_0_Q"}}}});
    world.Put(DbPath("TeamData/8/Request/pia"), "1_1_30_0_Pia");
    world.Put(DbPath("TeamData/8/Request/ray"), "1_1_30_0_Ray");
    Jobs::ClearAfterAcceptance(world);

    EXPECT_EQ(world.ReadNode(DbPath("UserData/pia/A")), Value(""));
    EXPECT_EQ(world.ReadNode(DbPath("UserData/quin/A")), Value("7"));
    EXPECT_EQ(world.ReadNode(DbPath("UserData/ray/A")), Value("8"));
    EXPECT_THAT(Keys(world.ReadNode(DbPath("TeamData/7/Request"))), ElementsAre("quin"));
    EXPECT_THAT(Keys(world.ReadNode(DbPath("TeamData/8/Request"))), ElementsAre("ray"));
    // The counter goes up by one with the request taken out: 3 becomes 4 for team 7, and team 8,
    // which had no counter, starts at 1.
    EXPECT_EQ(world.ReadNode(DbPath("TeamData/7/RequestOpCount")), Value(4)) << "the leaders' lists read again";
    EXPECT_EQ(world.ReadNode(DbPath("TeamData/8/RequestOpCount")), Value(1));
}

// The chat tells of a member who joined, once, as the game reads a notice of kind 3; a team met for the first time
// tells of nobody, and one whose chat is not made yet is left alone.
TEST_F(JobsOnAWorld, AMemberWhoJoinedIsWelcomedInTheChatOnce) {
    // Writes the whole member list anew each time, so passing a shorter one is how a member leaves
    // in this test.
    const auto team = [&](ValueMap members) {
        world.PutDocument(DbPath("/TeamData/Team/0/6"), {{"name", "Herons"}, {"members", std::move(members)}});
    };
    const ValueMap ann{{"ann", "1_3_1_40_0_0_Ann"}};
    team(ann);
    world.PutDocument(DbPath("/TeamData/Team/0/7"), {{"name", "New"}, {"members", ann}});
    world.Put(DbPath("TeamData/6"), ValueMap{{"MsgCount", 2}});
    Jobs::WelcomeJoiners(world, kNow);
    EXPECT_EQ(world.ReadNode(DbPath("TeamData/6/MsgCount")), Value(2)) << "those in it at the first look";
    EXPECT_TRUE(world.ReadNode(DbPath("TeamData/7")).IsNull()) << "a team whose chat is not made yet";

    ValueMap both = ann;
    both["ben"] = "0_2_1_30_0_0_Ben_the_Bold";
    team(both);
    // The second run sees the same members as the first and must add nothing, so the count goes
    // from 2 to 3 and no further.
    for (int run = 0; run < 2; ++run) Jobs::WelcomeJoiners(world, kNow);
    EXPECT_EQ(world.ReadNode(DbPath("TeamData/6/MsgCount")), Value(3)) << "once";
    // The notice lies under the number the counter has just reached. It is sent in the leader's
    // name, Ann, and its text is the joiner's name with the underscores kept.
    const Value notice = world.ReadNode(DbPath("TeamData/6/Msg/3"));
    ASSERT_TRUE(notice.IsMap());
    const ChatMessage read(3, notice.AsMap());
    EXPECT_EQ(read.msgType, 3);
    EXPECT_EQ(read.msg, "Ben_the_Bold");
    EXPECT_EQ(read.senderName, "Ann");
    EXPECT_NEAR(double(read.time), double(kNow), 1000);

    // Gone and back: told of again.
    team(ann);
    // This run while Ben is away is needed: it is when the job sees him gone. Without it the job
    // would find the same two members as before, and his return would go untold.
    Jobs::WelcomeJoiners(world, kNow);
    team(both);
    Jobs::WelcomeJoiners(world, kNow);
    EXPECT_EQ(world.ReadNode(DbPath("TeamData/6/MsgCount")), Value(4));
}

// A team founded since the last run may have been joined before the welcomes first meet it: whoever joined after
// the leader founded it is told of all the same; a team founded long before, with no record yet, tells of nobody.
TEST_F(JobsOnAWorld, AMemberWhoJoinedANewTeamBeforeTheFirstRunIsWelcomed) {
    const ValueMap members{{"ann", "1_3_1_40_0_0_Ann"}, {"cy", "0_2_1_30_0_0_Cy"}};
    // The same team and members at two ages: founded 50 seconds before, the joiner is told of;
    // founded two hours before, no one is.
    for (const auto& [age, told] : {std::pair{int64_t(50'000), 1}, {int64_t(2 * 3'600'000), 0}}) {
        world.PutDocument(DbPath("/TeamData/Team/0/9"),
                          {{"name", "Wrens"}, {"createTime", kNow - age}, {"members", members}});
        world.Put(DbPath("TeamData/9"), ValueMap{{"MsgCount", 0}});
        for (int run = 0; run < 2; ++run) Jobs::WelcomeJoiners(world, kNow);
        EXPECT_EQ(world.ReadNode(DbPath("TeamData/9/MsgCount")), Value(told)) << "founded " << age << " ms before";
        // Both members are noted whether or not a notice was written, so a later run doesn't take
        // either for a newcomer.
        EXPECT_THAT(Keys(world.ReadNode(DbPath("TeamData/9/Welcomed"))), ElementsAre("ann", "cy"));
        if (told) EXPECT_EQ(ChatMessage(1, world.ReadNode(DbPath("TeamData/9/Msg/1")).AsMap()).msg, "Cy");
    }
}

TEST_F(JobsOnAWorld, ThePopulationComesOnceUnderTheNextTeamIdsAndLeavesRealPlayersAlone) {
    // The population numbers its teams from 1. The world has given out 40 ids, so they become 41
    // and 42, and each reference to a team has to follow: the documents, the index, the players'
    // records and their saves.
    Population population;
    population.teams = {
        {.Id = 1, .Name = "Larks", .Badge = 12, .TeamType = 1, .RequireLv = 20, .Region = 3, .Activity = 300},
        {.Id = 2, .Name = "Owls", .Badge = 5, .TeamType = 0, .Region = 17, .Activity = 40}};
    population.players = {{.Id = "Lark_a",
                           .Name = "Ann_Lee",
                           .Head = 4,
                           .Level = 300,
                           .Keys = 9,
                           .Region = 3,
                           .Team = 1,
                           .Role = 1,
                           .Activity = 12,
                           .LadderTier = 2,
                           .LadderItems = 80},
                          {.Id = "Lark_b", .Name = "Bo", .Level = 90, .Team = 1},
                          {.Id = "real", .Name = "Impostor", .Level = 999, .Team = 2}};
    world.PutDocument(DbPath("/TeamData/Team"), {{"TeamCount", 40}});
    // This account is in the world before the population comes, and the population has a player of
    // the same id. The real one's name must stand, and the starter one gets no rank record and no
    // place in team 42.
    world.Put(DbPath("UserData/real"), ValueMap{{"N", "Real"}, {"T", "0"}});
    world.Put(DbPath("LadderTournamentData/20270117/real"), ValueMap{{"N", "Real"}, {"P", 5}});

    ASSERT_TRUE(Jobs::Populate(world, population, kNow));
    EXPECT_EQ(world.ReadDocument(DbPath("/TeamData/Team")).fields.at("TeamCount"), Value(42));
    const Document larks = world.ReadDocument(DbPath("/TeamData/Team/0/41"));
    ASSERT_TRUE(larks.exists);
    EXPECT_EQ(larks.fields.at("memberNum"), Value(2));
    const TeamMemberData ann("Lark_a", larks.fields.at("members").Member("Lark_a").AsText());
    EXPECT_EQ(std::tie(ann.role, ann.headIconId, ann.region, ann.lv, ann.key, ann.name),
              std::tuple(TeamRole::Leader, 4, 3, 300, 9, "Ann_Lee"));
    // The sum of both members' levels and keys: Ann's 300 + 9 and Bo's 90 with no keys.
    EXPECT_EQ(world.ReadNode(DbPath("Team/41/s")), Value(399));
    EXPECT_EQ(world.ReadNode(DbPath("Team/42/c")), Value(0)) << "its one member is a real player's account";
    EXPECT_EQ(world.ReadNode(DbPath("UserData/Lark_a/T")), Value("41_Larks_12"));
    EXPECT_EQ(world.ReadNode(DbPath("UserRankData/Lark_b/L")), Value(90));
    EXPECT_EQ(world.ReadNode(DbPath("UserData/real/N")), Value("Real"));
    EXPECT_TRUE(world.ReadNode(DbPath("UserRankData/real")).IsNull());
    // Only the accounts the job made are reserved; "real" is not among them, as it belongs to a
    // player.
    EXPECT_THAT(world.Reserved(), ElementsAre("Lark_a", "Lark_b"));
    const ValueMap profile = world.ReadDocument(DbPath("/UserData/Lark_a")).fields.at("PlayerServer").AsMap();
    EXPECT_EQ(profile.at("kNameStr"), Value("Ann_Lee"));
    // The team is kept in the save as JSON text inside a field, so it is parsed as the game would
    // parse it. Its id must be the new 41, not the population's 1.
    const std::optional<PlayerTeamData> team = Json::Read<PlayerTeamData>(profile.at("kTeamData").AsText());
    ASSERT_TRUE(team);
    EXPECT_EQ(std::tie(team->TeamId, team->TeamName, team->TeamBadge), std::tuple(41, "Larks", 12));

    // A separate step from Populate, which gives the starter players their rows in the running
    // week. Lark_b has no ladder tier or items set and so gets none.
    Jobs::FollowLadderWeeks(world, population, kNow);
    EXPECT_EQ(world.ReadNode(DbPath("LadderTournamentData/20270117/Lark_a/P")), Value(80));
    EXPECT_TRUE(world.ReadNode(DbPath("LadderTournamentData/20270117/Lark_b")).IsNull()) << "not on the ladder";

    Jobs::WelcomeJoiners(world, kNow);
    EXPECT_EQ(world.ReadNode(DbPath("TeamData/41/MsgCount")), Value(0)) << "the starter members are told of by nobody";
    EXPECT_THAT(Keys(world.ReadNode(DbPath("TeamData/41/Welcomed"))), ElementsAre("Lark_a", "Lark_b"));

    // A second call reports that it did nothing, even a day later, and draws no more team ids, so
    // the starter teams can't be added twice.
    EXPECT_FALSE(Jobs::Populate(world, population, kNow + kDay));
    EXPECT_EQ(world.ReadDocument(DbPath("/TeamData/Team")).fields.at("TeamCount"), Value(42));
}
