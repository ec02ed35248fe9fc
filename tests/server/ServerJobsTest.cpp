// The jobs of larkbloom-server on its PostgreSQL store: one runner at a time on a database, and the store read the
// way the jobs read it.
#include "server/jobs/JobRunner.h"
#include "services/TestServer.h"
#include "services/jobs/Jobs.h"

#include <gmock/gmock.h>

namespace {

// Wednesday 13 January 2027, 12:00 UTC.
constexpr int64_t kNow = 1'799'841'600'000;

// Ann belongs to team 1 and Bo to no team, so the population covers both kinds of player. Their
// levels, 300 and 90, differ so that their order on a board is settled.
Population SmallPopulation() {
    Population population;
    population.teams = {{.Id = 1, .Name = "Larks", .Badge = 12, .Activity = 300}};
    population.players = {{.Id = "Lark_a", .Name = "Ann", .Level = 300, .Keys = 9, .Team = 1, .Role = 1},
                          {.Id = "Lark_b", .Name = "Bo", .Level = 90}};
    return population;
}

}

TEST(ServerJobs, TheRunnerPopulatesANewWorldAndKeepsItsBoardsOnOneServerAtATime) {
    Store store(TestServer::NewDatabase());
    // Team 9 has data but no document under Team, and zed has a rank row but is not in the
    // population: the run has to clear the first and rank the second.
    store.UpdateChildren(DbPath(), {{"TeamData/9/BattleGroupId", "20270105/1/1/4"},
                                    {"TeamData/9/Msg/1", ValueMap{{"M", "hi"}}},
                                    {"TeamData/9/MsgCount", 1},
                                    {"UserRankData/zed", ValueMap{{"N", "Zed"}, {"L", 500}, {"K", 1}, {"T", "0"}}}});
    JobRunner runner(store, 0, SmallPopulation(), [] { return kNow; });

    {
        // Another server's runner holds the jobs.
        Postgres other(store.ConnectionText());
        // PostgreSQL advisory locks belong to a session, and a session may take one it already
        // holds again, so only a separate connection can stand in for another server.
        ASSERT_EQ(other.Run("SELECT pg_try_advisory_lock(7312002)").Text(0, 0), "t");
        EXPECT_FALSE(runner.RunNow());
        other.Run("SELECT pg_advisory_unlock(7312002)");
    }
    ASSERT_TRUE(runner.RunNow());

    EXPECT_EQ(store.GetDocument(DbPath("/TeamData/Team")).fields.at("TeamCount"), Value(1));
    // Joined from Ann's team: id 1, name Larks, badge 12.
    EXPECT_EQ(store.GetNode(DbPath("UserData/Lark_a/T")).value, Value("1_Larks_12"));
    const ValueMap players = store.GetDocument(DbPath("/TeamData/UserRank_Global")).fields.at("entries").AsMap();
    std::vector<std::string> keys;
    for (const auto& [key, row] : players) keys.push_back(key);
    // By level: 500, 300, 90. Sorted by key, Lark_a would come before zed, so this also checks
    // that the entries keep their rank order.
    EXPECT_THAT(keys, testing::ElementsAre("zed", "Lark_a", "Lark_b"));
    EXPECT_EQ(store.GetDocument(DbPath("/TeamData/TeamRecommendations")).fields.at("recommendations").AsList().size(),
              1u);
    EXPECT_TRUE(store.GetNode(DbPath("TeamData/9")).value.IsNull()) << "no team document: its last member left";
    EXPECT_FALSE(store.Claim("Lark_a", "someone's install", "a token's hash"))
        << "the starter players are the world's own";
}

TEST(ServerJobs, EachChildsFieldIsReadWithoutTheRestOfTheChild) {
    Store store(TestServer::NewDatabase());
    // Team 4 has no Request and must be absent from the result. TeamDataX shares the letters of
    // TeamData but is another path, so its row must not be read either.
    store.UpdateChildren(DbPath(), {{"TeamData/3/Request", ValueMap{{"pia", "x"}, {"quin", "y"}}},
                                    {"TeamData/3/Msg/1", ValueMap{{"M", "hi"}}},
                                    {"TeamData/4/RequestOpCount", 2},
                                    {"TeamData/12/Request/ray", "z"},
                                    {"TeamDataX/5/Request/no", "w"}});
    StoreJobStore jobs(store);
    const ValueMap requests = jobs.ReadEach(DbPath("TeamData"), "Request");
    EXPECT_EQ(Value(requests),
              Value(ValueMap{{"3", ValueMap{{"pia", "x"}, {"quin", "y"}}}, {"12", ValueMap{{"ray", "z"}}}}));

    // The second argument is the value the caller last read and the third its replacement. The
    // node holds 2, so expecting 1 writes nothing, while expecting 2 stores 3.
    EXPECT_FALSE(jobs.ReplaceNode(DbPath("TeamData/4/RequestOpCount"), Value(1), Value(7)));
    EXPECT_EQ(store.GetNode(DbPath("TeamData/4/RequestOpCount")).value, Value(2)) << "it moved since it was read";
    EXPECT_TRUE(jobs.ReplaceNode(DbPath("TeamData/4/RequestOpCount"), Value(2), Value(3)));
    EXPECT_EQ(store.GetNode(DbPath("TeamData/4/RequestOpCount")).value, Value(3));
}
