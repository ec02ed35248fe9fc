// Two servers on one database, as behind one balancer: each serves its own games, a change made through one reaches
// the games of the other through the change log, and the jobs run on one of them at a time.
#include "engine/core/Format.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "server/Handler.h"
#include "server/jobs/JobRunner.h"
#include "server/wire/LoadClients.h"
#include "services/TestServer.h"
#include "services/remote/RemoteLink.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A game of the load's team: its install holds the account the load seeded for it.
std::shared_ptr<RemoteLink> TeamGame(const std::string& address, int number) {
    const std::string folder = Os::DataFolder() + Format("/pair-{0}", number);
    Files::CreateFolder(folder);
    Files::Write(folder + "/credential", Format("load-credential-{0:08}", number));
    std::shared_ptr<RemoteLink> link = RemoteLink::Open(address, folder + "/credential");
    link->UseAccount(Format("load-{0}", number));
    return link;
}

}

TEST(ServerPair, AChatWrittenThroughOneServerReachesAGameOnTheOtherAndTheJobsRunOnOneAtATime) {
    const TestServer::Started one = TestServer::Start({}, RuleChecks);
    ServerSettings sameDatabase;
    sameDatabase.database = one.server->GetStore().ConnectionText();
    const TestServer::Started two = TestServer::Start(sameDatabase, RuleChecks);
    LoadPlan plan{.connections = 2, .teamSize = 2};
    SeedLoadTeams(one.server->GetStore(), plan);
    const std::string team = Format("TeamData/{0}", plan.firstTeam);

    const std::shared_ptr<RemoteLink> ava = TeamGame(one.address, 0);
    const std::shared_ptr<RemoteLink> ben = TeamGame(two.address, 1);
    std::mutex mutex;
    std::condition_variable changed;
    Value heard;
    ava->Listen(Op::ListenNode, {{"path", team + "/Msg"}}, ava->NewListenerId(),
                [&](int64_t, const Result<Value>& answer) {
                    const std::lock_guard lock(mutex);
                    heard = answer.value.Member("value");
                    changed.notify_all();
                })
        .Wait();
    const int64_t number = ben->Request(Op::IncrementNode, {{"path", team + "/MsgCount"}}).Member("value").AsInteger();
    // In the order the server keeps its keys.
    const Value message(
        ValueMap{{"I", "load-1"}, {"L", std::to_string(TestServer::TeamNow())}, {"M", "Hi Ava"}, {"T", 0}});
    ben->Request(Op::UpdateChildren,
                 {{"path", team + "/Msg"}, {"children", ValueMap{{std::to_string(number), message}}}});
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] {
            return heard.Member(std::to_string(number)) == message;
        })) << "the message reached the game on the other server";
    }

    // Each server's runner tries at once, again and again, and each run takes a while: whenever one runs the jobs the
    // other finds them taken, and the world they make is made once. The jobs' clock is read while a runner holds them.
    Population world;
    world.teams = {{.Id = 1, .Name = "Larks", .Badge = 12, .Activity = 300}};
    world.players = {{.Id = "Lark_a", .Name = "Ann", .Level = 300, .Keys = 9, .Team = 1, .Role = 1}};
    std::atomic<bool> isRunning = false;
    std::atomic<int> together = 0;
    const auto inside = [&] {
        if (isRunning.exchange(true)) ++together;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        isRunning = false;
        return int64_t(1'799'841'600'000);
    };
    JobRunner first(one.server->GetStore(), 0, world, inside);
    JobRunner second(two.server->GetStore(), 0, world, inside);
    std::atomic<int> ran = 0;
    const auto tries = [&](JobRunner& jobs) {
        for (int round = 0; round < 5; ++round) ran += jobs.RunNow() ? 1 : 0;
    };
    std::thread a([&] { tries(first); });
    std::thread b([&] { tries(second); });
    a.join();
    b.join();
    EXPECT_GE(ran, 1);
    EXPECT_EQ(together, 0) << "never both at once";
    const Document counter = one.server->GetStore().GetDocument(DbPath("/TeamData/Team"));
    EXPECT_EQ(counter.fields.at("TeamCount").AsInteger(), plan.firstTeam + 1) << "the starter team was made once";
    EXPECT_EQ(one.server->GetStore().GetCollection(DbPath("/TeamData/Team/0")).size(), 2u);
}
