// The server as its games meet it: sessions, bad input and floods, and listeners across servers.
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "engine/storage/Hash.h"
#include "server/Handler.h"
#include "server/ServerSettings.h"
#include "server/jobs/JobRunner.h"
#include "server/store/Postgres.h"
#include "server/wire/LoadClients.h"
#include "services/Answers.h"
#include "services/TestServer.h"
#include "services/auth/LocalAccounts.h"
#include "services/documents/DocumentStorage.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/realtime/TreeStorage.h"
#include "services/remote/RemoteLink.h"

#include <atomic>
#include <limits>
#include <map>
#include <thread>

using testing::HasSubstr;

namespace {

using TestServer::Game;

const ValueMap kRead{{"path", "Team/1"}};

}

TEST(ServerSessions, AnAccountBelongsToTheInstallThatFirstUsedItOrSignedInToIt) {
    const TestServer::Started started = TestServer::Start();
    Game first(started.address, "guest-1");
    EXPECT_EQ(first.Fails(Op::GetNode, kRead), "");
    // Another install naming the same account gets no session at all.
    Game other(started.address, "guest-1", "other-install");
    EXPECT_THAT(other.Fails(Op::GetNode, kRead), HasSubstr("may not use that account"));
    EXPECT_THAT(Game(started.address, "Account_2_abc", "third").Fails(Op::GetNode, kRead),
                HasSubstr("may not use that account"));

    // Signing in makes a new account of the provider that only this install holds.
    const Value user = first.link->Request(Op::SignIn, {{"provider", 2}, {"user", ""}});
    ASSERT_TRUE(user.Member("user").IsText());
    const std::string bound = "Account_2_" + user.Member("user").AsText();
    EXPECT_EQ(first.link->Request(Op::Accounts, {{"provider", 2}}).Member("users"),
              Value(ValueList{user.Member("user")}));
    EXPECT_THAT(first.Fails(Op::SignIn, {{"provider", 2}, {"user", "someone-else"}}), HasSubstr("no such account"));
    first.link->UseAccount(bound);
    EXPECT_EQ(first.Fails(Op::GetNode, kRead), "");
    EXPECT_THAT(Game(started.address, bound, "fourth").Fails(Op::GetNode, kRead),
                HasSubstr("may not use that account"));
}

TEST(ServerSessions, ATokenIsKeptOnlyAsItsHashAndOutlivesItsConnection) {
    const TestServer::Started started = TestServer::Start();
    Game game(started.address, "guest-2");
    EXPECT_EQ(game.Fails(Op::GetNode, kRead), "");
    Postgres db(started.server->GetStore().ConnectionText());
    const PostgresRows rows = db.Run("SELECT token, account FROM sessions");
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Text(0, 1), "guest-2");
    EXPECT_EQ(rows.Text(0, 0).size(), 64u);
    EXPECT_TRUE(started.server->GetStore().FindSession(rows.Text(0, 0)).has_value());
    EXPECT_FALSE(started.server->GetStore().FindSession("forged").has_value());
}

// A token is good only on the connection whose session it names: another game's live token, named on a connection
// of another session or of none, acts in nobody's name, and the connection's own goes on as before.
TEST(ServerSessions, ATokenIsGoodOnlyOnTheConnectionWhoseSessionItNames) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    const int port = TestServer::PortOf(started.address);
    SlowReader a("127.0.0.1", port), b("127.0.0.1", port), none("127.0.0.1", port);
    const auto session = [](SlowReader& game, const std::string& account) {
        game.Send(ValueMap{{"id", 1},
                           {"op", Wire::OpName(Op::Session)},
                           {"credential", std::string(32, account.back())},
                           {"account", account}});
        return game.Read().Member("ok").Member("token").AsText();
    };
    const std::string tokenA = session(a, "guest-a"), tokenB = session(b, "guest-b");
    int64_t id = 10;
    const auto ask = [&](SlowReader& game, const std::string& token, Op op, ValueMap arguments) {
        arguments["id"] = ++id;
        arguments["op"] = Wire::OpName(op);
        arguments["token"] = token;
        game.Send(arguments);
        const Value answer = game.Read();
        EXPECT_EQ(answer.Member("id"), Value(id));
        return answer;
    };
    // The connection, the token it names, and the refusal: none where the request is the session's own. Each names
    // guest-b's public record: its own game as "Bea", the others as "Mallory".
    const struct {
        SlowReader* game;
        std::string token;
        const char* refusal;
    } kCases[] = {
        {&a, tokenA, nullptr},
        {&b, tokenB, nullptr},
        {&a, tokenB, "a token is good only on the connection its session began on"},
        {&a, std::string(64, '0'), "a token is good only on the connection its session began on"},
        {&none, tokenB, "sign in first"},
        {&a, tokenA, nullptr},
    };
    for (const auto& row : kCases) {
        const Value saves = ask(*row.game, row.token, Op::Saves, {});
        const Value renamed =
            ask(*row.game, row.token, Op::UpdateChildren,
                {{"path", "UserData/guest-b"}, {"children", ValueMap{{"N", row.game == &b ? "Bea" : "Mallory"}}}});
        if (!row.refusal) {
            EXPECT_TRUE(saves.Member("ok").Member("accounts").IsList()) << row.token;
            continue;
        }
        EXPECT_EQ(saves.Member("error"), Value(row.refusal)) << row.token;
        EXPECT_EQ(renamed.Member("error"), Value(row.refusal)) << row.token;
    }
    EXPECT_EQ(started.server->GetStore().GetNode(DbPath("UserData/guest-b/N")).value, Value("Bea"))
        << "written by its own game alone";
    EXPECT_EQ(ask(a, tokenA, Op::Saves, {}).Member("ok").Member("accounts"), Value(ValueList{"guest-a"}));
}

// The team index and the team documents are what every team wrote: a game searches the one and reads the other one
// team at a time, and a whole read of either is refused, as the players' rank roots are.
TEST(ServerInput, TheTeamsAreReadOneAtATimeAndSearchedFiftyAtATime) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    started.server->GetStore().UpdateChildren(DbPath("Team"), {{"7", ValueMap{{"n", "Larks"}, {"c", 3}}}});
    started.server->GetStore().CommitDocument(DbPath("/TeamData/Team/0/7"),
                                              DocumentWrite::MergeAll({{"name", "Larks"}}), std::nullopt);
    Game game(started.address, "guest-teams");
    for (const auto& [op, path] :
         std::initializer_list<std::pair<Op, const char*>>{{Op::GetNode, "Team"},
                                                           {Op::ListenNode, "Team"},
                                                           {Op::GetCollection, "/TeamData/Team/0"},
                                                           {Op::ListenCollection, "/TeamData/Team/0"}}) {
        ValueMap arguments{{"path", path}};
        if (op == Op::ListenNode || op == Op::ListenCollection) arguments["sub"] = 1;
        EXPECT_EQ(game.Fails(op, arguments), "permission denied") << Wire::OpName(op) << " " << path;
    }
    EXPECT_EQ(game.link->Request(Op::FindByPrefix, {{"path", "Team"}, {"field", "n"}, {"prefix", "La"}, {"limit", 50}})
                  .AsList()
                  .size(),
              1u);
    EXPECT_EQ(game.Fails(Op::GetNode, {{"path", "Team/7"}}), "");
    EXPECT_EQ(game.Fails(Op::GetDocument, {{"path", "/TeamData/Team/0/7"}}), "");
}

// The wire threads follow the machine unless the settings name a number: half its cores, and at least four.
TEST(ServerSettings, TheWireThreadsAreHalfTheMachinesCoresUnlessSet) {
    const int machine = std::max(4, int(std::thread::hardware_concurrency()) / 2);
    for (const auto& [json, threads] : std::initializer_list<std::pair<const char*, int>>{
             {"{}", machine}, {R"({"wireThreads":3})", 3}, {R"({"wireThreads":0})", machine}}) {
        EXPECT_EQ(ServerSettings::Parse(json).wireThreads, threads) << json;
    }
}

TEST(ServerInput, BadRequestsAreAnsweredAndTheConnectionLivesOn) {
    const TestServer::Started started = TestServer::Start();
    Game game(started.address, "guest-3");
    const std::pair<Op, ValueMap> kBad[] = {
        {Op::GetNode, {}},
        {Op::GetNode, {{"path", 7}}},
        {Op::GetNode, {{"path", "Team//x"}}},
        {Op::GetNode, {{"path", std::string(2000, 'a')}}},
        // The root is a place only for an update whose keys are paths.
        {Op::GetNode, {{"path", ""}}},
        {Op::CommitNode, {{"path", ""}, {"value", 1}}},
        {Op::IncrementNode, {{"path", ""}}},
        {Op::GetLast, {{"path", "Team"}, {"count", 21}}},
        {Op::FindByPrefix, {{"path", "Team"}, {"field", "n"}, {"prefix", "a"}, {"limit", 51}}},
        {Op::CommitDocument, {{"path", "Cup/1"}, {"write", "replaceAll"}}},
        {Op::UpdateChildren, {{"path", "Team"}, {"children", ValueMap{{"a/../b", 1}}}}},
        {Op::ListenNode, {{"path", "Team"}, {"sub", -1}}},
    };
    for (const auto& [op, arguments] : kBad) EXPECT_NE(game.Fails(op, arguments), "") << Wire::OpName(op);
    EXPECT_EQ(game.Fails(Op::GetNode, kRead), "");
    EXPECT_EQ(started.server->ConnectionCount(), 1);
}

// A key is refused for its length, before the database, whose index takes no key so long, is asked: the game is told
// so, not that a record is full.
TEST(ServerInput, AKeyTooLongIsRefusedAsSuchAndOneThatFitsIsKept) {
    const TestServer::Started started = TestServer::Start();
    Game game(started.address, "guest-keys");
    const std::string save = "UserData/guest-keys";
    for (const auto& [op, arguments] : std::initializer_list<std::pair<Op, ValueMap>>{
             {Op::UpdateChildren, {{"path", save}, {"children", ValueMap{{std::string(4000, 'k'), 1}}}}},
             {Op::CommitNode, {{"path", save}, {"value", ValueMap{{"x", ValueMap{{std::string(4000, 'k'), 1}}}}}}}}) {
        const std::string refused = game.Fails(op, arguments);
        EXPECT_THAT(refused, HasSubstr("a key's path may hold at most 768 bytes")) << Wire::OpName(op);
        EXPECT_THAT(refused, testing::Not(HasSubstr("record"))) << Wire::OpName(op);
    }
    EXPECT_EQ(game.Fails(Op::UpdateChildren, {{"path", save}, {"children", ValueMap{{std::string(700, 'k'), 1}}}}), "");
    EXPECT_EQ(started.server->ConnectionCount(), 1);
}

// A binary frame is no message: the server says so in a close frame (1003), and the connection ends.
TEST(ServerInput, ABinaryFrameIsAnsweredWithAClose) {
    const TestServer::Started started = TestServer::Start();
    const int port = TestServer::PortOf(started.address);
    EXPECT_EQ(CloseCodeOfABinaryFrame("127.0.0.1", port), 1003);
    EXPECT_EQ(Game(started.address, "guest-binary").Fails(Op::GetNode, kRead), "");
}

// A second server on a port already held is refused in words an operator reads, not the library's.
TEST(ServerInput, APortInUseIsSaidSo) {
    const TestServer::Started started = TestServer::Start();
    ServerSettings same;
    same.port = TestServer::PortOf(started.address);
    try {
        TestServer::Start(same);
        ADD_FAILURE() << "a second server took the port";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("the port is in use"));
        EXPECT_THAT(error.what(), testing::Not(HasSubstr("system:")));
    }
}

TEST(ServerInput, AnOversizedMessageOrAFloodClosesThatConnectionAlone) {
    ServerSettings limits;
    limits.maxMessageBytes = 4096;
    limits.requestsPerSecond = 20;
    limits.requestBurst = 20;
    const TestServer::Started started = TestServer::Start(limits);
    Game big(started.address, "guest-4");
    Game bystander(started.address, "guest-5");
    EXPECT_EQ(bystander.Fails(Op::GetNode, kRead), "");
    EXPECT_THAT(
        big.Fails(Op::UpdateChildren, {{"path", "Team"}, {"children", ValueMap{{"x", std::string(8000, 'x')}}}}),
        HasSubstr("lost"));
    // It connects again, as a game does.
    EXPECT_EQ(big.Fails(Op::GetNode, kRead), "");

    std::vector<std::thread> flood;
    std::atomic<int> lost = 0;
    for (int sender = 0; sender < 8; ++sender) {
        flood.emplace_back([&] {
            for (int request = 0; request < 10; ++request) lost += big.Fails(Op::GetNode, kRead).empty() ? 0 : 1;
        });
    }
    for (std::thread& sender : flood) sender.join();
    EXPECT_GT(lost, 0);
    EXPECT_EQ(bystander.Fails(Op::GetNode, kRead), "");
}

// Two servers on one database: a change made through one reaches the listeners of the other.
TEST(ServerListeners, HearChangesMadeThroughAnotherServer) {
    const TestServer::Started one = TestServer::Start();
    ServerSettings sameDatabase;
    sameDatabase.database = one.server->GetStore().ConnectionText();
    const TestServer::Started two = TestServer::Start(sameDatabase);

    Game listener(one.address, "guest-6");
    Game writer(two.address, "guest-7");
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Value> heard;
    const int64_t sub = listener.link->NewListenerId();
    // Its first answer comes before any change is made.
    listener.link
        ->Listen(Op::ListenNode, {{"path", "Team/9"}}, sub,
                 [&](int64_t, const Result<Value>& answer) {
                     const std::lock_guard lock(mutex);
                     heard.push_back(answer.value.Member("value"));
                     changed.notify_all();
                 })
        .Wait();
    for (int count = 1; count <= 3; ++count) {
        writer.link->Request(Op::UpdateChildren, {{"path", "Team/9"}, {"children", ValueMap{{"n", count}}}});
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return heard.size() == size_t(count); }));
        EXPECT_EQ(heard.back(), Value(ValueMap{{"n", count}}));
    }
}

// A game listening when its server goes away hears the next change once a server is back on the same address: the
// game tries again after growing pauses, starts a new session and asks its listeners again. A listen asked while no
// server is there waits for one the same way, though its first answer fails.
TEST(ServerListeners, AGameHearsTheNextChangeOnceItsServerIsBack) {
    TestServer::Started started = TestServer::Start();
    ServerSettings again;
    again.database = started.server->GetStore().ConnectionText();
    again.port = TestServer::PortOf(started.address);
    Game listener(started.address, "guest-20");
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Value> heard;
    const auto listen = [&](const std::string& path) {
        return listener.link->Listen(Op::ListenNode, {{"path", path}}, listener.link->NewListenerId(),
                                     [&, path](int64_t, const Result<Value>& answer) {
                                         const std::lock_guard lock(mutex);
                                         heard[path] = answer.Ok() ? answer.value.Member("value") : Value("failed");
                                         changed.notify_all();
                                     });
    };
    listen("Team/9").Wait();

    started.server.reset();
    EXPECT_THROW(listen("Team/8").Wait(), std::exception);
    const TestServer::Started back = TestServer::Start(again);
    Game writer(back.address, "guest-21");
    writer.link->Request(Op::UpdateChildren, {{"path", "Team/9"}, {"children", ValueMap{{"n", 1}}}});
    writer.link->Request(Op::UpdateChildren, {{"path", "Team/8"}, {"children", ValueMap{{"n", 2}}}});
    std::unique_lock lock(mutex);
    EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] {
        return heard["Team/9"] == Value(ValueMap{{"n", 1}}) && heard["Team/8"] == Value(ValueMap{{"n", 2}});
    })) << Json::Print(Value(ValueMap{{"9", heard["Team/9"]}, {"8", heard["Team/8"]}}));
}

// A server that fell behind the change log past what the log still keeps cannot send the changes it missed: its
// listeners read their places again, and hear what a read finds.
TEST(ServerListeners, ReadTheirPlacesAgainAfterChangesTheServerMissed) {
    const TestServer::Started started = TestServer::Start();
    Store& store = started.server->GetStore();
    Game listener(started.address, "guest-12");
    std::mutex mutex;
    std::condition_variable changed;
    Value heard;
    listener.link
        ->Listen(Op::ListenNode, {{"path", "Team/9"}}, listener.link->NewListenerId(),
                 [&](int64_t, const Result<Value>& answer) {
                     const std::lock_guard lock(mutex);
                     heard = answer.value.Member("value");
                     changed.notify_all();
                 })
        .Wait();
    // A change whose record has been forgotten: the place changed, and its number in the log is gone.
    Postgres& db = store.Connection();
    db.Transaction([&] {
        for (const TreeStorage::Leaf& leaf : TreeStorage::LeavesOf(DbPath("Team/9"), ValueMap{{"n", "missed"}}))
            db.Run("INSERT INTO leaves VALUES ($1, $2)", {leaf.path, leaf.json});
        db.Run("UPDATE forgotten SET upto = nextval('changes_id_seq')");
    });
    // The next change the watcher reads shows it the hole.
    store.UpdateChildren(DbPath("Team/8"), {{"n", "elsewhere"}});
    std::unique_lock lock(mutex);
    EXPECT_TRUE(
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return heard == Value(ValueMap{{"n", "missed"}}); }));
}

// Over TLS a game speaks only to a server whose certificate is for the address it named and is vouched for: here by
// the certificate its settings name, since the server made its own.
TEST(ServerTls, AGameSpeaksOnlyToAServerWhoseCertificateItTrusts) {
    const std::string folder = Os::DataFolder() + "/tls";
    Files::CreateFolder(folder);
    const std::string certificate = folder + "/server.pem";
    const std::string key = folder + "/server.key";
    const std::string made = Format("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                                    "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout {0} -out {1} "
                                    ">/dev/null 2>&1",
                                    key, certificate);
    if (std::system(made.c_str()) != 0) GTEST_SKIP() << "no openssl to make a certificate with";
    ServerSettings settings;
    settings.certificate = certificate;
    settings.key = key;
    const TestServer::Started started = TestServer::Start(settings);
    const std::string secure = "wss://" + started.address.substr(std::string_view("ws://").size());

    Game trusting(secure, "guest-13", "", certificate);
    EXPECT_EQ(trusting.Fails(Op::GetNode, kRead), "");
    Game doubting(secure, "guest-14");
    EXPECT_NE(doubting.Fails(Op::GetNode, kRead), "");
    Game plain(started.address, "guest-15");
    EXPECT_NE(plain.Fails(Op::GetNode, kRead), "");
}

// A commit that finds another revision answers with what it found, so that a transaction tries again at once; but
// never to a caller who may not read that place.
TEST(ServerRules, ACommitThatDidNotHoldShowsWhatItFoundToAReaderOnly) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    Store& store = started.server->GetStore();
    store.UpdateChildren(DbPath("Team/3"), {{"n", "Ivy"}});
    store.UpdateChildren(DbPath("UserData/guest-17"), {{"E", ValueMap{{"C", 2}, {"T", 5}}}});
    Game player(started.address, "guest-16");
    const Value readable = player.link->Request(
        Op::CommitNode, {{"path", "Team/3/n"}, {"value", "Oak"}, {"revision", "not the stored one"}});
    EXPECT_EQ(readable.Member("held"), Value(false));
    EXPECT_EQ(readable.Member("found"), player.link->Request(Op::GetNode, {{"path", "Team/3/n"}}));
    const Value hidden = player.link->Request(
        Op::CommitNode, {{"path", "UserData/guest-17/E"}, {"value", Value()}, {"revision", "not the stored one"}});
    EXPECT_EQ(hidden, Value(ValueMap{{"held", false}}));
}

// The rules reach the game as the refusal it knows, and the connection goes on.
TEST(ServerRules, AForgedRequestIsRefusedOverTheWire) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    Game player(started.address, "guest-8");
    EXPECT_EQ(player.Fails(Op::UpdateChildren, {{"path", "UserData/guest-9"}, {"children", ValueMap{{"N", "x"}}}}),
              Status::kRefused);
    EXPECT_EQ(player.Fails(Op::UpdateChildren, {{"path", "UserData/guest-8"}, {"children", ValueMap{{"N", "x"}}}}), "");
    // From the root each key's place is judged on its own: one forged key refuses the whole update.
    EXPECT_EQ(
        player.Fails(Op::UpdateChildren,
                     {{"path", ""}, {"children", ValueMap{{"UserData/guest-8/N", "y"}, {"UserData/guest-9/N", "y"}}}}),
        Status::kRefused);
    EXPECT_EQ(player.Fails(Op::UpdateChildren, {{"path", ""}, {"children", ValueMap{{"UserData", ValueMap()}}}}),
              Status::kRefused);
    EXPECT_EQ(player.Fails(Op::UpdateChildren, {{"path", ""}, {"children", ValueMap{{"UserData/guest-8/N", "y"}}}}),
              "");
    EXPECT_EQ(player.Fails(Op::GetNode, {{"path", "Secrets"}}), Status::kRefused);
}

// A listener is sent each change instead of reading again: what it hears is what a read finds, whether the write lay
// below it, on it or above it, turned a leaf into a map or the other way round. A game's own change reaches its
// listener before the write is answered.
TEST(ServerListeners, AreSentWhatAReadWouldFindBeforeTheirOwnWriteIsAnswered) {
    const TestServer::Started started = TestServer::Start();
    Game game(started.address, "guest-10");
    std::mutex mutex;
    std::vector<Value> heard;
    const auto listen = [&](Op op, const std::string& path) {
        game.link
            ->Listen(op, {{"path", path}}, game.link->NewListenerId(),
                     [&](int64_t, const Result<Value>& answer) {
                         const std::lock_guard lock(mutex);
                         heard.push_back(answer.value);
                     })
            .Wait();
    };
    const auto lastHeard = [&] {
        const std::lock_guard lock(mutex);
        return heard.empty() ? Value() : heard.back();
    };
    listen(Op::ListenNode, "Team/9");
    const std::pair<Op, ValueMap> kWrites[] = {
        {Op::UpdateChildren, {{"path", "Team"}, {"children", ValueMap{{"9/n", "a \"quoted\" \\ name, {1}"}}}}},
        {Op::UpdateChildren, {{"path", "Team/9"}, {"children", ValueMap{{"m", ValueMap{{"x", 2}}}, {"n", 1}}}}},
        {Op::CommitNode, {{"path", "Team/9/m/x"}, {"value", ValueMap{{"y", 3}}}}},
        {Op::CommitNode, {{"path", "Team/9/m"}, {"value", 5}}},
        {Op::CommitNode, {{"path", "Team"}, {"value", ValueMap{{"9", ValueMap{{"k", "v"}}}, {"8", 1}}}}},
        {Op::CommitNode, {{"path", "Team/9"}, {"value", Value()}}},
    };
    for (const auto& [op, write] : kWrites) {
        game.link->Request(op, write);
        EXPECT_EQ(lastHeard(), game.link->Request(Op::GetNode, {{"path", "Team/9"}})) << Json::Print(write);
    }

    listen(Op::ListenCollection, "/Cup/1/g");
    const std::pair<std::string, Value> kDocuments[] = {
        {"/Cup/1/g/a", ValueMap{{"write", "mergeAll"}, {"fields", ValueMap{{"1", "row"}}}}},
        {"/Cup/1/g/b", ValueMap{{"write", "mergeFields"}, {"fields", ValueMap{{"2", ValueMap{{"x", 1}}}}}}},
        {"/Cup/1/g/a", ValueMap{{"write", "delete"}}},
    };
    for (const auto& [path, write] : kDocuments) {
        ValueMap request = write.AsMap();
        request["path"] = path;
        game.link->Request(Op::CommitDocument, request);
        EXPECT_EQ(lastHeard(), game.link->Request(Op::GetCollection, {{"path", "/Cup/1/g"}})) << path;
    }
}

// Each delivery is judged again: a member who has left hears no more of the team's chat.
TEST(ServerRules, AListenerStopsHearingOnceItsReaderMayNoLongerRead) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    Store& store = started.server->GetStore();
    const auto team = [&](ValueMap members) {
        store.CommitDocument(DbPath("/TeamData/Team/0/7"), DocumentWrite::MergeFields({{"members", members}}),
                             std::nullopt);
    };
    team({{"lead", "1_1_1_40_3_0_Ann"}, {"guest-11", "0_1_1_25_1_0_Cy"}});
    store.UpdateChildren(DbPath("TeamData/7/Msg"), {{"1", ValueMap{{"T", 0}, {"I", "lead"}, {"M", "hi"}}}});
    Game member(started.address, "guest-11");
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Result<Value>> heard;
    member.link
        ->Listen(Op::ListenNode, {{"path", "TeamData/7/Msg"}}, member.link->NewListenerId(),
                 [&](int64_t, const Result<Value>& answer) {
                     const std::lock_guard lock(mutex);
                     heard.push_back(answer);
                     changed.notify_all();
                 })
        .Wait();
    const auto hears = [&](size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return heard.size() >= count; });
    };
    store.UpdateChildren(DbPath("TeamData/7/Msg"), {{"2", ValueMap{{"T", 0}, {"I", "lead"}, {"M", "still here?"}}}});
    ASSERT_TRUE(hears(1));
    EXPECT_TRUE(heard[0].Ok());

    team({{"lead", "1_1_1_40_3_0_Ann"}});
    store.UpdateChildren(DbPath("TeamData/7/Msg"), {{"3", ValueMap{{"T", 0}, {"I", "lead"}, {"M", "gone"}}}});
    ASSERT_TRUE(hears(2));
    EXPECT_TRUE(heard[1].Refused());
    EXPECT_EQ(heard[1].value, Value());
}

// A connection's thread judges a first listen from the team documents it keeps, which may be older than what the
// game was told: a player whose join was answered and who listens at once is refused only if the store refuses.
// Here the document changes behind the change log's back, so the thread keeps the one from before for good.
TEST(ServerRules, AFirstListenIsRefusedOnlyWhenTheStoreRefusesIt) {
    ServerSettings oneThread;
    oneThread.wireThreads = 1;
    const TestServer::Started started = TestServer::Start(oneThread, RuleChecks);
    Store& store = started.server->GetStore();
    const ValueMap before{{"lead", "1_1_1_40_3_0_Ann"}, {"guest-21", "0_1_1_25_1_0_Cy"}};
    const DbPath document("/TeamData/Team/0/7");
    store.CommitDocument(document, DocumentWrite::MergeFields({{"members", before}}), std::nullopt);
    const auto listens = [](Game& game, const std::string& path) {
        try {
            game.link->Listen(Op::ListenNode, {{"path", path}}, game.link->NewListenerId(), [](auto, const auto&) {})
                .Wait();
            return std::string();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    };
    Game member(started.address, "guest-21");
    ASSERT_EQ(listens(member, "TeamData/7/Msg"), "");

    ValueMap joined = before;
    joined["guest-22"] = "0_1_1_25_1_0_Di";
    ASSERT_EQ(store.Connection()
                  .Run("UPDATE documents SET body = $1 WHERE collection = $2 AND id = $3 RETURNING 1",
                       {DocumentStorage::BodyOf({{"members", joined}}), document.Parent().Text(), document.Key()})
                  .Count(),
              1);
    Game joiner(started.address, "guest-22");
    EXPECT_EQ(listens(joiner, "TeamData/7/Msg"), "");
    EXPECT_EQ(listens(joiner, "TeamData/7/LifeRequest"), "");
    Game stranger(started.address, "guest-23");
    EXPECT_NE(listens(stranger, "TeamData/7/Msg"), "");
}

// A chat number is its drawer's: a member who writes under a number another drew is refused, so the one who drew it
// still has its place, whether it was drawn by a raise or by a transaction.
TEST(ServerRules, AChatMessageGoesOnlyUnderANumberItsSenderDrew) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    Store& store = started.server->GetStore();
    store.CommitDocument(DbPath("/TeamData/Team/0/7"),
                         DocumentWrite::MergeFields({{"members", ValueMap{{"guest-21", "1_1_1_40_3_0_Ann"},
                                                                          {"guest-22", "0_1_1_25_1_0_Cy"}}}}),
                         std::nullopt);
    store.UpdateChildren(DbPath("TeamData/7"), {{"MsgCount", 0}});
    Game ann(started.address, "guest-21");
    Game cy(started.address, "guest-22");
    const auto post = [](Game& game, const std::string& sender, const std::string& number, const std::string& text) {
        const ValueMap message{{"L", std::to_string(TestServer::TeamNow())}, {"T", 0}, {"I", sender}, {"M", text}};
        return game.Fails(Op::UpdateChildren, {{"path", "TeamData/7/Msg"}, {"children", ValueMap{{number, message}}}});
    };
    EXPECT_EQ(ann.link->Request(Op::IncrementNode, {{"path", "TeamData/7/MsgCount"}}).Member("value"), Value(1));
    EXPECT_EQ(cy.Fails(Op::CommitNode, {{"path", "TeamData/7/MsgCount"}, {"value", 2}}), "");
    EXPECT_EQ(post(cy, "guest-22", "1", "taken"), Status::kRefused);
    EXPECT_EQ(post(ann, "guest-21", "2", "taken"), Status::kRefused);
    EXPECT_EQ(post(ann, "guest-21", "1", "first"), "");
    EXPECT_EQ(post(cy, "guest-22", "2", "second"), "");
    EXPECT_EQ(
        cy.link->Request(Op::GetNode, {{"path", "TeamData/7/Msg"}}).Member("value"),
        Value(ValueMap{
            {"1", ValueMap{{"I", "guest-21"}, {"L", std::to_string(TestServer::TeamNow())}, {"M", "first"}, {"T", 0}}},
            {"2",
             ValueMap{{"I", "guest-22"}, {"L", std::to_string(TestServer::TeamNow())}, {"M", "second"}, {"T", 0}}}}));
}

// A team's chat keeps its newest messages: each message added takes away the one fifty numbers before it, however
// it is written, and what else the team keeps stays.
TEST(ServerStore, ATeamsChatKeepsItsNewestMessages) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    Store& store = started.server->GetStore();
    store.UpdateChildren(DbPath("TeamData/7"), {{"MsgCount", 60}, {"Request", ValueMap{{"fay", "0_1_1_20_0_0_Fay"}}}});
    for (int number = 1; number <= 59; ++number)
        store.UpdateChildren(DbPath("TeamData/7/Msg"), {{std::to_string(number), ValueMap{{"T", 0}, {"M", "hi"}}}});
    store.CommitNode(DbPath("TeamData/7/Msg/60"), ValueMap{{"T", 0}, {"M", "last"}}, std::nullopt);
    std::vector<std::string> kept;
    const Value chat = store.GetNode(DbPath("TeamData/7/Msg")).value;
    for (const auto& [key, message] : chat.AsMap()) kept.push_back(key);
    std::vector<std::string> newest;
    for (int number = 11; number <= 60; ++number) newest.push_back(std::to_string(number));
    std::ranges::sort(newest);
    EXPECT_EQ(kept, newest);
    EXPECT_EQ(store.GetNode(DbPath("TeamData/7/MsgCount")).value, Value(60));
    EXPECT_FALSE(store.GetNode(DbPath("TeamData/7/Request/fay")).value.IsNull());
}

// A document just written is kept as written, for the next read on any thread, in place of parsing its body again:
// what is kept must be what the body reads as, for every kind of field.
TEST(ServerStore, ADocumentWrittenReadsBackAsItsStoredBodyReads) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    Store& store = started.server->GetStore();
    const DbPath path("Cup/7");
    const ValueMap fields{{"whole", 3},
                          {"negative", std::numeric_limits<int64_t>::min()},
                          {"large", std::numeric_limits<uint64_t>::max()},
                          {"real", 2.0},
                          {"small", 1e-300},
                          {"text", "quote\" slash\\ tab\t \u00e9 🌱"},
                          {"list", ValueList{1, "a", ValueMap{{"z", 1}, {"a", Value()}}, ValueList{}}},
                          {"map", ValueMap{{"b", true}, {"a", ValueMap{{"deep", false}}}}},
                          // What the body cannot hold as it stands, printed as the body mends it.
                          {"broken", "cut \xc3"},
                          {"cut \xe2\x82", 1},
                          {"unknown", std::numeric_limits<double>::quiet_NaN()},
                          {"endless", ValueList{std::numeric_limits<double>::infinity()}}};
    for (const DocumentWrite& write :
         {DocumentWrite::MergeAll(fields), DocumentWrite::MergeFields({{"text", "again"}, {"whole", 4}})}) {
        store.CommitDocument(path, write, std::nullopt);
        std::thread([&] {
            const PostgresRows body = store.Connection().Run(
                "SELECT body FROM documents WHERE collection = $1 AND id = $2", {path.Parent().Text(), path.Key()});
            ASSERT_EQ(body.Count(), 1);
            EXPECT_EQ(store.GetDocument(path), DocumentStorage::FromBody(path, body.Text(0, 0)));
        }).join();
    }
}

// A kept document stands only for the body it was kept with. Another server's write (its own process, so nothing of it
// is kept here), a write its rules refuse and one the database refuses all leave the stored body as what the next read,
// revision check and judge see; threads writing one document at once lose none of each other's writes, and none reads
// fields that disagree with their revision.
TEST(ServerStore, AKeptDocumentNeverStandsInForTheStoredOne) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    Store& store = started.server->GetStore();
    const DbPath path("Cup/9");
    const auto where = [](const DbPath& at) {
        return std::vector<std::optional<std::string>>{at.Parent().Text(), at.Key()};
    };
    const auto stored = [&] {
        const PostgresRows rows =
            store.Connection().Run("SELECT body FROM documents WHERE collection = $1 AND id = $2", where(path));
        return DocumentStorage::FromBody(path, rows.Text(0, 0));
    };
    store.CommitDocument(path, DocumentWrite::MergeAll({{"n", 1}}), std::nullopt);
    const Document kept = store.GetDocument(path);
    std::vector<std::optional<std::string>> elsewhere = where(path);
    elsewhere.push_back(R"({"by":"the other server","n":2})");
    store.Connection().Run("UPDATE documents SET body = $3 WHERE collection = $1 AND id = $2", elsewhere);
    EXPECT_EQ(store.GetDocument(path), stored());
    EXPECT_FALSE(store.CommitDocument(path, DocumentWrite::MergeFields({{"n", 3}}), kept.revision));
    ValueMap judged;
    store.CommitDocument(path, DocumentWrite::MergeFields({{"m", 1}}), std::nullopt,
                         [&](const DocumentChange& change, StoreReader&) { judged = change.before.fields; });
    EXPECT_EQ(judged, (ValueMap{{"by", "the other server"}, {"n", 2}}));
    EXPECT_EQ(stored().fields, (ValueMap{{"by", "the other server"}, {"m", 1}, {"n", 2}}));

    const Document before = store.GetDocument(path);
    EXPECT_THROW(store.CommitDocument(path, DocumentWrite::MergeFields({{"n", 4}}), std::nullopt,
                                      [](const DocumentChange&, StoreReader&) { throw RuleRefusal("not yours"); }),
                 RuleRefusal);
    // The database refuses a body it is told to, and fails one with a conflict once, which the store tries again.
    store.Connection().Run("CREATE SEQUENCE conflicts", {});
    store.Connection().Run(R"(CREATE FUNCTION refuse_marked() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
        IF NEW.body LIKE '%refuse me%' THEN RAISE EXCEPTION 'refused'; END IF;
        IF NEW.body LIKE '%conflict once%' AND nextval('conflicts') = 1 THEN
            RAISE EXCEPTION 'conflict' USING ERRCODE = '40001'; END IF;
        RETURN NEW; END $$)",
                           {});
    store.Connection().Run("CREATE TRIGGER refuse_marked BEFORE INSERT OR UPDATE ON documents FOR EACH ROW "
                           "EXECUTE FUNCTION refuse_marked()",
                           {});
    EXPECT_ANY_THROW(
        store.CommitDocument(path, DocumentWrite::MergeFields({{"n", 5}, {"t", "refuse me"}}), std::nullopt));
    EXPECT_EQ(store.GetDocument(path), before);
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(
        store.CommitDocument(path, DocumentWrite::MergeFields({{"n", 6}, {"t", "conflict once"}}), before.revision));
    EXPECT_EQ(store.GetDocument(path), stored());
    EXPECT_EQ(stored().fields.Find("n")->AsInteger(), 6);
    EXPECT_GT(store.Connection().Run("SELECT last_value FROM conflicts").Integer(0, 0), 1) << "tried again";

    // Writes of one document committed together: each is judged on, and checks its revision against, what the ones
    // before it wrote, not what the transaction first read.
    const Document together = store.GetDocument(path);
    ValueMap judgedTogether;
    const auto merge = [&](const ValueMap& fields, std::optional<std::string> revision) {
        return StoreWrite{.kind = StoreWrite::Kind::Document,
                          .path = path,
                          .document = DocumentWrite::MergeFields(fields),
                          .revision = std::move(revision),
                          .documentJudge = [&](const DocumentChange& change, StoreReader&) {
                              judgedTogether = change.before.fields;
                          }};
    };
    const std::vector<StoreOutcome> outcomes = store.WriteTogether(
        {merge({{"n", 7}}, together.revision), merge({{"n", 8}}, together.revision), merge({{"m", 2}}, std::nullopt)});
    ASSERT_EQ(outcomes.size(), 3U);
    EXPECT_TRUE(outcomes[0].written.held);
    EXPECT_FALSE(outcomes[1].written.held);
    EXPECT_EQ(judgedTogether.Find("n")->AsInteger(), 7);
    EXPECT_EQ(store.GetDocument(path), stored());
    EXPECT_EQ(stored().fields.Find("n")->AsInteger(), 7);
    EXPECT_EQ(stored().fields.Find("m")->AsInteger(), 2);

    const DbPath counted("Cup/10");
    store.CommitDocument(counted, DocumentWrite::MergeAll({{"n", 0}}), std::nullopt);
    constexpr int kThreads = 4;
    constexpr int kEach = 25;
    std::atomic<int> disagreeing = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&] {
            for (int raised = 0; raised < kEach;) {
                const Document read = store.GetDocument(counted);
                if (read.revision != Sha256(Json::Print(read.fields))) ++disagreeing;
                const Value raisedTo = read.fields.Find("n")->AsInteger() + 1;
                if (store.CommitDocument(counted, DocumentWrite::MergeFields({{"n", raisedTo}}), read.revision))
                    ++raised;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(disagreeing, 0);
    EXPECT_EQ(store.GetDocument(counted).fields, (ValueMap{{"n", kThreads * kEach}}));
}

// The change log's rows keep the form every server reads, rows written before among them: the tag, then each change
// as its kind, its path and its value or body.
TEST(ServerStore, AChangeIsLoggedInTheFormEveryServerReads) {
    const StoreChanges changes{
        "tag \"7\"",
        {{true, DbPath("TeamData/Team/0/7"), Value(), R"({"members":{"a":"1_\"x\""}})"},
         {true, DbPath("Cup/3"), Value(), std::nullopt},
         {false, DbPath("TeamData/7/Msg/4"),
          ValueMap{{"L", std::to_string(TestServer::TeamNow())}, {"M", "hi\n"}, {"T", 0}}, std::nullopt},
         {false, DbPath("TeamData/7/Request/x"), Value(), std::nullopt}}};
    ValueList places;
    for (const StoreChange& change : changes.changes) {
        places.push_back(change.isDocument
                             ? ValueList{"d", change.path.Text(), change.body ? Value(*change.body) : Value()}
                             : ValueList{"r", change.path.Text(), change.value});
    }
    const std::string encoded = changes.Encode();
    EXPECT_EQ(encoded, Json::Print(ValueMap{{"t", changes.tag}, {"c", places}}));
    const std::optional<StoreChanges> decoded = StoreChanges::Decode(encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Encode(), encoded);
}

// Writes that wait for one writer commit in one transaction: each is judged on what those before it wrote, and one
// that is refused or fails leaves nothing of itself behind (not even the drawer its rule noted before refusing) and
// takes nothing from the others. A write the database refuses undoes the transaction, and the others go again alone.
TEST(ServerStore, WritesCommittedTogetherAreEachJudgedAfterTheOnesBeforeThem) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    Store& store = started.server->GetStore();
    const SessionChecks ann = RuleChecks({"guest-21", "ann's install"}, store);
    const SessionChecks cy = RuleChecks({"guest-22", "cy's install"}, store);
    const auto outcomeOf = [](const StoreOutcome& outcome) -> std::string {
        try {
            if (outcome.error) std::rethrow_exception(outcome.error);
            if (!outcome.written.held) return "not held";
            return outcome.written.value.IsNull() ? "held" : Json::Print(outcome.written.value);
        } catch (const RuleRefusal&) {
            return "refused";
        } catch (const std::exception&) {
            return "failed";
        }
    };
    for (const bool isRefusedByTheDatabase : {false, true}) {
        const DbPath team = DbPath("TeamData").Child(isRefusedByTheDatabase ? "8" : "7");
        store.CommitDocument(DbPath("/TeamData/Team/0").Child(team.Key()),
                             DocumentWrite::MergeFields({{"members", ValueMap{{"guest-21", "1_1_1_40_3_0_Ann"},
                                                                              {"guest-22", "0_1_1_25_1_0_Cy"}}}}),
                             std::nullopt);
        store.UpdateChildren(team, {{"MsgCount", 0}});
        const auto raise = [&](const SessionChecks& who) {
            return StoreWrite{
                .kind = StoreWrite::Kind::Increment, .path = team.Child("MsgCount"), .nodeJudge = who.node};
        };
        const auto claim = [&](const std::string& install) {
            return StoreWrite{.kind = StoreWrite::Kind::Session,
                              .account = "guest-3" + team.Key(),
                              .install = install,
                              .tokenHash = install + "'s token of " + team.Key()};
        };
        const auto post = [&](const SessionChecks& who, const std::string& sender, const std::string& number) {
            return StoreWrite{
                .kind = StoreWrite::Kind::Children,
                .path = team.Child("Msg"),
                .children = {{number,
                              ValueMap{
                                  {"L", std::to_string(TestServer::TeamNow())}, {"T", 0}, {"I", sender}, {"M", "hi"}}}},
                .nodeJudge = who.node};
        };
        std::vector<StoreWrite> writes{
            raise(ann),
            raise(cy),
            // Ann drew 1 in this same transaction.
            post(cy, "guest-22", "1"),
            // Its raise is right, and noted, but the rest of it is refused.
            {.kind = StoreWrite::Kind::Children,
             .path = team,
             .children = {{"MsgCount", 3}, {"Zzz", 1}},
             .nodeJudge = ann.node},
            post(ann, "guest-21", "1"),
            {.kind = StoreWrite::Kind::Node, .path = DbPath(), .value = 1},
            // A guest's account goes to the first install that uses it, here one claim before.
            claim("ann's install"),
            claim("another install")};
        std::vector<std::string> expected{"1", "2", "refused", "refused", "held", "failed", "held", "not held"};
        if (isRefusedByTheDatabase) {
            // A place whose name is not UTF-8, which only the database checks.
            writes.insert(
                writes.begin() + 2,
                {.kind = StoreWrite::Kind::Node, .path = DbPath("UserData/guest-21").Child("\xff\xfe"), .value = 1});
            expected.insert(expected.begin() + 2, "failed");
        }
        std::vector<std::string> outcomes;
        for (const StoreOutcome& outcome : store.WriteTogether(std::move(writes)))
            outcomes.push_back(outcomeOf(outcome));
        EXPECT_EQ(outcomes, expected) << team.Text();
        EXPECT_EQ(store.GetNode(team.Child("MsgCount")).value, Value(2));
        EXPECT_EQ(
            store.GetNode(team.Child("Msg")).value,
            Value(ValueMap{
                {"1",
                 ValueMap{{"I", "guest-21"}, {"L", std::to_string(TestServer::TeamNow())}, {"M", "hi"}, {"T", 0}}}}));
        EXPECT_TRUE(store.GetNode(team.Child("Zzz")).value.IsNull());
        // Had the refused write left its drawer of 3, the number would be Ann's.
        EXPECT_EQ(store.WriteTogether({raise(cy), post(cy, "guest-22", "3")}).back().error, nullptr);
    }
}

// Each statement is planned once for its connection, often while the database is still young: a plan that reads a
// table whole because it looked empty then costs more with every row the table gains for as long as the connection
// lives (a write's first exchange read every drawer of every chat this way, a third of the database's work under
// load). Every statement the games' requests reach, planned on empty tables, finds its rows through an index.
TEST(ServerStore, EveryStatementFindsItsRowsByAnIndexWhateverItsTablesHeldWhenPlanned) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    LoadPlan plan{.port = TestServer::PortOf(started.address),
                  .connections = 20,
                  .teamSize = 10,
                  .seconds = 2,
                  .pause = 0.1,
                  .threads = 2};
    SeedLoadTeams(started.server->GetStore(), plan);
    EXPECT_EQ(RunLoad(plan).failures, 0);
    const std::string young = TestServer::NewDatabase();
    {
        const Store tables(young);
    } // its tables, empty
    Postgres db(young);
    std::vector<std::string> wholeReads;
    int statement = 0;
    for (const auto& [text, parameters] : Postgres::EveryPrepared()) {
        const std::string name = "p" + std::to_string(++statement);
        db.Run("PREPARE " + name + " AS " + text);
        std::string nulls;
        for (int each = 0; each < parameters; ++each) nulls += each == 0 ? "NULL" : ", NULL";
        const PostgresRows plan = db.Run("EXPLAIN EXECUTE " + name + "(" + nulls + ")");
        for (int row = 0; row < plan.Count(); ++row) {
            if (plan.Text(row, 0).find("Seq Scan on") != std::string::npos)
                wholeReads.push_back(plan.Text(row, 0) + " in " + text);
        }
    }
    EXPECT_GT(statement, 10);
    EXPECT_THAT(wholeReads, testing::IsEmpty());
}

// What one player's game names of another's record, the server checks: only a leader or co-leader who has
// accepted a player empties their applications, and a team mate helps a request once and sends the life of each help,
// as many as the request asks for.
TEST(ServerRules, AnotherPlayersApplicationsAndLivesAreTouchedOnlyAsTheGameDoes) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    Store& store = started.server->GetStore();
    const auto members = [&store](ValueMap members) {
        store.CommitDocument(DbPath("/TeamData/Team/0/7"), DocumentWrite::MergeFields({{"members", members}}),
                             std::nullopt);
    };
    members({{"guest-31", "1_1_1_40_3_0_Ann"}});
    store.UpdateChildren(DbPath("UserData"), {{"guest-31/T", "7_Larks_1"}, {"guest-32/T", "0"}, {"guest-32/A", "7_8"}});
    Game ann(started.address, "guest-31");
    Game cy(started.address, "guest-32");
    const auto emptied = [&ann] { return ann.Fails(Op::CommitNode, {{"path", "UserData/guest-32/A"}, {"value", ""}}); };
    EXPECT_EQ(emptied(), Status::kRefused) << "Cy has not joined Ann's team";
    store.UpdateChildren(DbPath("UserData/guest-32"), {{"T", "7_Larks_1"}});
    members({{"guest-31", "1_1_1_40_3_0_Ann"}, {"guest-32", "0_1_1_25_1_0_Cy"}});
    EXPECT_EQ(emptied(), "") << "Ann accepted Cy";

    const auto sends = [&cy](int lives) {
        return cy.Fails(Op::CommitNode,
                        {{"path", "UserData/guest-31/E"}, {"value", ValueMap{{"T", lives}, {"C", 1}, {"1", "Cy"}}}});
    };
    EXPECT_EQ(sends(8), Status::kRefused) << "a life follows a help";
    store.UpdateChildren(DbPath("TeamData/7/LifeRequest"), {{"guest-31", ValueMap{{"I", "4"}, {"T", 8}, {"C", 0}}}});
    const auto helps = [&cy] {
        return cy.Fails(Op::CommitNode, {{"path", "TeamData/7/LifeRequest/guest-31"},
                                         {"value", ValueMap{{"C", 1}, {"T", 8}, {"I", "4"}}}});
    };
    EXPECT_EQ(helps(), "") << "the same help, its keys in another order";
    EXPECT_EQ(sends(1000), Status::kRefused);
    EXPECT_EQ(sends(8), "");
    store.UpdateChildren(DbPath("UserData/guest-31"), {{"E", Value()}});
    EXPECT_EQ(sends(8), Status::kRefused) << "one life a help";
    EXPECT_EQ(helps(), Status::kRefused) << "one help a team mate a request";

    // Two requests helped before the older one's life went (its send lost): each help's life is taken, whichever
    // comes first, and a third is not.
    const auto helpsAnew = [&cy, &store](const char* number) {
        store.UpdateChildren(DbPath("TeamData/7/LifeRequest"),
                             {{"guest-31", ValueMap{{"I", number}, {"T", 8}, {"C", 0}}}});
        return cy.Fails(Op::CommitNode, {{"path", "TeamData/7/LifeRequest/guest-31"},
                                         {"value", ValueMap{{"I", number}, {"T", 8}, {"C", 1}}}});
    };
    EXPECT_EQ(helpsAnew("10"), "");
    EXPECT_EQ(helpsAnew("12"), "");
    for (const char* life : {"the newer help's", "the older help's, sent again after it", "none owed"}) {
        store.UpdateChildren(DbPath("UserData/guest-31"), {{"E", Value()}});
        EXPECT_EQ(sends(8), std::string(life) == "none owed" ? std::string(Status::kRefused) : "") << life;
    }
}

// The damaged-save search asks the server which saves this install holds, the one it took last first.
TEST(ServerSessions, TheSavesOfThisInstallAreTheAccountsItHolds) {
    const TestServer::Started started = TestServer::Start();
    Game game(started.address, "guest-12");
    EXPECT_EQ(game.Fails(Op::GetNode, kRead), "");
    const std::string user = game.link->Request(Op::SignIn, {{"provider", 2}, {"user", ""}}).Member("user").AsText();
    const auto accounts = MakeRemoteAccounts(game.link);
    Answers<Result<std::vector<std::string>>> saves;
    accounts->SavesOfThisInstall(saves);
    const Result<std::vector<std::string>> found = saves.Take();
    ASSERT_TRUE(found.Ok()) << found.error;
    EXPECT_THAT(found.value, testing::ElementsAre("Account_2_" + user, "guest-12"));
}

namespace {

// Every chat message answered as stored is there, and no other: a message stored twice would be one too many. A team
// keeps its newest messages: one that a later message took away is not.
void ExpectEveryAnsweredMessageStoredOnce(Store& store, const LoadReport& report) {
    std::map<std::string, size_t> stored;
    const std::set<std::pair<std::string, std::string>> gone = report.TakenAway();
    for (const auto& [place, key] : report.answered) {
        if (!stored.contains(place)) stored[place] = store.GetNode(DbPath(place)).value.AsMap().size();
        EXPECT_EQ(store.GetNode(DbPath(place).Child(key)).value.IsNull(), gone.contains({place, key}))
            << place << "/" << key;
    }
    size_t messages = 0;
    for (const auto& [place, count] : stored) messages += count;
    EXPECT_EQ(messages, size_t(report.chatsAnswered) - gone.size());
}

}

// A short run of the load program that measures the server: games in teams chat, ask for and give lives and write
// their cup rows, each by the rules, and every message answered as stored is there once.
TEST(ServerLoad, GamesInTeamsPlayByTheRulesAndNoMessageIsLostOrDoubled) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    LoadPlan plan{.port = TestServer::PortOf(started.address),
                  .connections = 40,
                  .teamSize = 20,
                  .seconds = 3,
                  .pause = 0.1,
                  .threads = 2};
    SeedLoadTeams(started.server->GetStore(), plan);
    const LoadReport report = RunLoad(plan);
    EXPECT_EQ(report.connected, plan.connections);
    EXPECT_EQ(report.failures, 0);
    EXPECT_GT(report.chatsAnswered, 0);
    EXPECT_GT(report.eventsHeard, 0);
    ExpectEveryAnsweredMessageStoredOnce(started.server->GetStore(), report);
}

// A thousand games that close their connections after every action and come back with new sessions, beside games
// that forge their team mates' writes and games that flood: the floods are closed, every forgery refused, nobody's
// places hold what another wrote, and nothing answered as stored is lost.
TEST(ServerLoad, AThousandGamesComeAndGoBesideAForgerAndAFloodAndNobodysDataIsTouched) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    LoadPlan plan{.port = TestServer::PortOf(started.address),
                  .connections = 1000,
                  .seconds = 4,
                  .pause = 1,
                  .threads = 2,
                  .comeAndGo = true,
                  .forgers = 10,
                  .flooders = 3};
    SeedLoadTeams(started.server->GetStore(), plan);
    const LoadReport report = RunLoad(plan);
    EXPECT_EQ(report.connected, plan.connections - plan.flooders);
    EXPECT_EQ(report.failures, 0);
    EXPECT_GE(report.rejoined, plan.connections - plan.flooders);
    EXPECT_EQ(report.floodsClosed, plan.flooders);
    EXPECT_GT(report.forgedRefused, 0);
    EXPECT_EQ(report.forgedTaken, 0);
    EXPECT_EQ(TouchedByAnother(started.server->GetStore(), plan), 0);
    ExpectEveryAnsweredMessageStoredOnce(started.server->GetStore(), report);
}

// The world's starter teams and the load's games share one team counter: the games' teams take the ids after the
// world's, the world's teams keep their members, and the games' chats stay whole. With the ids taken without the
// counter, the games' first team was the world's first, and its making wrote empty team data over their chats.
TEST(ServerLoad, TheGamesTeamsTakeIdsOfTheirOwnBesideTheWorldsStarterTeams) {
    const TestServer::Started started = TestServer::Start({}, RuleChecks);
    Store& store = started.server->GetStore();
    Population world;
    world.teams = {{.Id = 1, .Name = "Larks", .Badge = 12, .Activity = 300}};
    world.players = {{.Id = "Lark_a", .Name = "Ann", .Level = 300, .Keys = 9, .Team = 1, .Role = 1}};
    JobRunner runner(store, 0, world, [] { return int64_t(1'799'841'600'000); });
    ASSERT_TRUE(runner.RunNow());

    LoadPlan plan{.port = TestServer::PortOf(started.address),
                  .connections = 20,
                  .teamSize = 10,
                  .seconds = 2,
                  .pause = 0.1,
                  .threads = 2};
    SeedLoadTeams(store, plan);
    EXPECT_EQ(plan.firstTeam, 2);
    EXPECT_EQ(store.GetDocument(DbPath("/TeamData/Team")).fields.at("TeamCount").AsInteger(), 3);
    const LoadReport report = RunLoad(plan);
    EXPECT_EQ(report.failures, 0);
    EXPECT_GT(report.chatsAnswered, 0);
    ExpectEveryAnsweredMessageStoredOnce(store, report);
    const Document larks = store.GetDocument(DbPath("/TeamData/Team/0/1"));
    EXPECT_EQ(larks.fields.at("name").AsText(), "Larks");
    EXPECT_EQ(larks.fields.at("members").AsMap().size(), 1u);
    EXPECT_FALSE(larks.fields.at("members").Member("Lark_a").IsNull());
    EXPECT_EQ(store.GetNode(DbPath("TeamData/1/MsgCount")).value.AsInteger(), 0)
        << "nobody chatted in the world's team";
}
