// The jobs over a new world with its starter players and teams, on a larkbloom-server as the lab drives them and on
// the game's own databases: the same population, the same boards and the same group rows on both.
#include "lab/Driver.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "server/Handler.h"

#include "services/Services.h"
#include "services/TestServer.h"
#include "services/jobs/EmbeddedJobs.h"
#include "services/jobs/Jobs.h"
#include "services/jobs/Population.h"

#include <gmock/gmock.h>

namespace {

// Wednesday 13 January 2027, 12:00 UTC.
constexpr int64_t kNow = 1'799'841'600'000;
constexpr int64_t kMsPerDay = 86'400'000;

class StarterJobs : public testing::TestWithParam<bool> {
protected:
    // A player's game, signed in, in a world that has no one else yet.
    StarterJobs() : started(Serve(GetParam())), driver({.now = kNow}), population(*Population::Load()) {
        TeamWorld::LaunchAt(driver, 60, 0);
    }
    ~StarterJobs() override { Services::UseServer(""); }

    // Before the game opens, which picks its databases then.
    static TestServer::Started Serve(bool onAServer) {
        if (!onAServer) return {};
        TestServer::Started server = TestServer::Start();
        Services::UseServer(server.address);
        return server;
    }

    // What the jobs write with, the game's own handles when it plays alone.
    static RealtimeDatabase& Realtime() {
        const Services& services = Services::Get();
        return services.jobRealtime ? *services.jobRealtime : *services.realtime;
    }
    static DocumentDatabase& Documents() {
        const Services& services = Services::Get();
        return services.jobDocuments ? *services.jobDocuments : *services.documents;
    }

    void RunJobs() {
        std::optional<Status> ran;
        EmbeddedJobs::RunOnce(kNow, &population, Unowned([&ran](const Status& status) { ran = status; }));
        driver.WaitUntil("the jobs", [&] { return ran.has_value(); });
        EXPECT_TRUE(ran->Ok()) << ran->error;
    }

    Value Read(const std::string& path) {
        std::optional<Value> read;
        Realtime().Get(DbPath(path), Unowned([&read](const Result<Snapshot>& got) {
                           read = got.Ok() ? got.value.value : Value("unread");
                       }));
        driver.WaitUntil(path, [&] { return read.has_value(); });
        return *read;
    }
    void Put(const ValueMap& children) {
        std::optional<Status> put;
        Realtime().UpdateChildren(DbPath(), children, Unowned([&put](const Status& status) { put = status; }));
        driver.WaitUntil("the seeds", [&] { return put.has_value(); });
        ASSERT_TRUE(put->Ok()) << put->error;
    }
    ValueMap Fields(const std::string& path) {
        std::optional<Document> read;
        Documents().Get(DbPath(path),
                        Unowned([&read](const Result<Document>& got) { read = got.Ok() ? got.value : Document(); }));
        driver.WaitUntil(path, [&] { return read.has_value(); });
        return read->fields;
    }

    // The world's id of a starter team, from the team index.
    std::string TeamNamed(const std::string& name) {
        const Value index = Read("Team");
        if (index.IsMap()) {
            for (const auto& [id, entry] : index.AsMap())
                if (entry.Member("n") == Value(name)) return id;
        }
        ADD_FAILURE() << "no team " << name;
        return "0";
    }

    TestServer::Started started;
    Driver driver;
    Population population;
};

}

TEST_P(StarterJobs, BuildTheBoardsAndTheGroupsOfTheStarterWorld) {
    const std::string week = Jobs::IssueOf(kNow + 2 * kMsPerDay), past = Jobs::IssueOf(kNow - 9 * kMsPerDay);
    // A player of this week's ladder, before the world is made: the starter players follow into the week.
    Put({{"LadderTournamentData/" + week + "/real_one",
          ValueMap{{"N", "Rue"}, {"L", 3}, {"P", 5}, {"R", 3}, {"T", "0"}}}});
    RunJobs();

    ASSERT_TRUE(Read("UserData/Lark_en_01").IsMap()) << "the starter players are there";
    EXPECT_EQ(Fields("/TeamData/TeamRank_Global").at("entries").AsList().size(), population.teams.size());
    EXPECT_EQ(Fields("/TeamData/UserRank_Global").at("entries").AsMap().size(), population.players.size());
    EXPECT_THAT(Fields("/TeamData/TeamRecommendations").at("recommendations").AsList(),
                testing::SizeIs(testing::Gt(40)));
    const size_t laddered =
        size_t(std::ranges::count_if(population.players, [](const StarterPlayerVo& p) { return p.LadderTier > 0; }));
    ASSERT_GT(laddered, 0u);
    EXPECT_EQ(Fields("/Rank/Ladder/" + week + "/LadderRank_Global").at("entries").AsMap().size(), laddered + 1);

    // Two starter teams in this week's battle group, with scores their rows do not show yet (as their members' games
    // count them, and write them into their activity); a third holds a group id of a week that is over.
    const std::string birds = TeamNamed("BattleBirds"), hive = TeamNamed("GoldenHive"),
                      larks = TeamNamed("MeadowLarks");
    const std::string group = week + "/1/1";
    Put({{"TeamData/" + birds + "/BattleGroupId", group + "/1"},
         {"Team/" + birds + "/z", group + "/1"},
         {"Team/" + birds + "/j", 24},
         {"TeamData/" + hive + "/BattleGroupId", group + "/2"},
         {"Team/" + hive + "/z", group + "/2"},
         {"Team/" + hive + "/j", 9},
         {"TeamData/" + larks + "/BattleGroupId", past + "/1/1/1"}});
    for (const auto& [team, score] : {std::pair{birds, 24}, {hive, 9}}) {
        const DbPath document = DbPath("/TeamData/Team/0").Child(team);
        ValueMap datas = Fields(document.Text()).at("memberDatas").AsMap();
        datas.begin()->second = Format("{0}_0_2_0_0_{1}_0_0_0_0", kNow / 1000 - 1'748'000'000, score);
        std::optional<Status> written;
        Documents().Write(document, DocumentWrite::MergeFields({{"memberDatas", std::move(datas)}}),
                          Unowned([&written](const Status& status) { written = status; }));
        driver.WaitUntil("the activity", [&] { return written.has_value(); });
    }
    RunJobs();

    const ValueMap rows = Fields("/TeamBattleGroup/" + group);
    const Value birdsEntry = Read("Team/" + birds), hiveEntry = Read("Team/" + hive);
    EXPECT_EQ(rows.ValueOr("1", Value()),
              Value(birds + "_BattleBirds_" + Format("{0:D2}", birdsEntry.Member("b").AsInteger()) + "_24"));
    EXPECT_EQ(rows.ValueOr("2", Value()),
              Value(hive + "_GoldenHive_" + Format("{0:D2}", hiveEntry.Member("b").AsInteger()) + "_9"));
    EXPECT_TRUE(Read("TeamData/" + larks + "/BattleGroupId").IsNull()) << "last week's group id is cleared";
    EXPECT_EQ(Read("TeamData/" + birds + "/BattleGroupId"), Value(group + "/1"));
}

INSTANTIATE_TEST_SUITE_P(, StarterJobs, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "OnAServer" : "Alone"; });

// The lab's run of the jobs, from a game on a server that keeps the rules: the boards are the server's own, so the
// game's writes of them are refused, and the step that asked for the run fails with the refusal.
TEST(StarterJobsOnARuledServer, TheLabsRunFailsWithTheRefusal) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    Services::UseServer(started.address);
    {
        Driver driver({.now = kNow});
        TeamWorld::LaunchAt(driver, 60, 0);
        EXPECT_THAT([&] { TeamWorld::RunJobs(driver); },
                    testing::ThrowsMessage<GameError>(testing::HasSubstr(std::string(Status::kRefused))));
    }
    Services::UseServer("");
}
