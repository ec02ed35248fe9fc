// What keeps one game or one address from holding up the others: each hostile request beside the legitimate one.
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/os/Os.h"
#include "engine/storage/Hash.h"
#include "server/Handler.h"
#include "server/wire/Guards.h"
#include "server/wire/LoadClients.h"
#include "services/TestServer.h"
#include "services/remote/RemoteLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <thread>

using testing::HasSubstr;

namespace {

using Peer = TestServer::Game;

// The lines the log wrote while it lived.
struct LogLines {
    std::vector<std::string> Taken() {
        const std::lock_guard lock(mutex);
        return lines;
    }
    bool Has(std::string_view text) {
        const std::vector<std::string> all = Taken();
        return std::ranges::any_of(all, [&](const std::string& line) { return line.find(text) != line.npos; });
    }

    std::mutex mutex;
    std::vector<std::string> lines;
    Log::Listener listener{[this](LogLevel, std::string_view line) {
        const std::lock_guard lock(mutex);
        lines.emplace_back(line);
    }};
};

// A socket that connects from `from` and says nothing.
class IdleSocket {
public:
    IdleSocket(const char* from, int port) : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &address.sin_addr);
        EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        address.sin_port = htons(uint16_t(port));
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        EXPECT_EQ(::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    IdleSocket(IdleSocket&& other) noexcept : socket(std::exchange(other.socket, -1)) {}
    ~IdleSocket() {
        if (socket >= 0) ::close(socket);
    }

private:
    int socket;
};

// The most connections the server held at once while it was watched.
class MostOpen {
public:
    explicit MostOpen(Server& server)
        : counting([this, &server] {
              while (!isOver) {
                  most = std::max(most.load(), server.ConnectionCount());
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    ~MostOpen() { Stop(); }
    int Stop() {
        isOver = true;
        if (counting.joinable()) counting.join();
        return most;
    }

private:
    std::atomic<bool> isOver = false;
    std::atomic<int> most = 0;
    std::thread counting;
};

}

// A game that asks and never reads has its answers wait on the server: past the bytes a connection may have waiting,
// or once sending has not moved for the send timeout, it is closed, and the games that read play on.
TEST(ServerLimits, AGameThatReadsNothingIsClosedWhileTheOthersPlayOn) {
    struct Case {
        const char* name;
        int maxQueuedBytes;
        int sendTimeout;
    };
    const Case kCases[] = {{"by what waits", 1024 * 1024, 60}, {"by the time nothing went", 256 * 1024 * 1024, 2}};
    for (const Case& each : kCases) {
        SCOPED_TRACE(each.name);
        ServerSettings limits;
        limits.maxQueuedBytes = each.maxQueuedBytes;
        limits.sendTimeout = each.sendTimeout;
        const TestServer::Started started = TestServer::Start(limits, RuleChecks);
        LoadPlan plan{.port = TestServer::PortOf(started.address),
                      .connections = 40,
                      .teamSize = 20,
                      .seconds = 3,
                      .pause = 0.2,
                      .threads = 2,
                      .neverReaders = 1};
        SeedLoadTeams(started.server->GetStore(), plan);
        const LoadReport report = RunLoad(plan);
        EXPECT_EQ(report.neverReadersClosed, 1);
        EXPECT_EQ(report.connected, plan.connections);
        EXPECT_EQ(report.failures, 0);
        EXPECT_GT(report.chatsAnswered, 0);
    }
}

// Sockets that finish the handshake and never start a session are closed once the sign-in time is up, and an address
// holds so many connections at once; a game with its session, from another address, is neither.
TEST(ServerLimits, SocketsWithoutASessionAreClosedInTimeAndAnAddressHoldsSoMany) {
    ServerSettings limits;
    limits.signInTimeout = 1;
    limits.connectionsPerAddress = 20;
    const TestServer::Started started = TestServer::Start(limits);
    LogLines log;
    Peer player(started.address, "guest-idle-1");
    ASSERT_EQ(player.Fails(Op::GetNode, {{"path", "Team/1"}}), "");

    // Two addresses, thirty sockets from each.
    LoadPlan plan{.port = TestServer::PortOf(started.address),
                  .seconds = 3.5,
                  .threads = 2,
                  .idlers = 60,
                  .idlersPerAddress = 30};
    MostOpen open(*started.server);
    const LoadReport report = RunIdlers(plan);
    const int most = open.Stop();
    EXPECT_LE(most, 2 * limits.connectionsPerAddress + 1);
    EXPECT_GE(most, 2 * limits.connectionsPerAddress) << "each address had its connections";
    EXPECT_GE(report.idleClosed, 2 * limits.connectionsPerAddress) << "every one that opened was closed";
    EXPECT_TRUE(log.Has("refused for their address's connections: 127.3.0.1"));
    EXPECT_TRUE(log.Has("closed with no session in time: 127.3.0.2"));
    EXPECT_FALSE(log.Has("closed with no session in time: 127.0.0.1"));
    EXPECT_EQ(player.Fails(Op::GetNode, {{"path", "Team/1"}}), "");
}

// A full server turns a newcomer away at once while every socket without a session is young, and makes room for a
// game by closing the one that has waited longest without a session once it has had its chance. Each wire thread
// sheds from its own connections, so the server has one here; and the idle sockets stay put rather than come back,
// so that which ones are old is a matter of how long ago they came, which only grows.
TEST(ServerLimits, AFullServerShedsTheOldestSocketWithoutASession) {
    ServerSettings limits;
    limits.maxConnections = 30;
    limits.signInTimeout = 60;
    limits.wireThreads = 1;
    const TestServer::Started started = TestServer::Start(limits);
    LogLines log;
    const auto waitFor = [](const std::function<bool()>& isDone) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!isDone() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return isDone();
    };
    std::vector<IdleSocket> idle;
    for (int each = 0; each < limits.maxConnections; ++each)
        idle.emplace_back("127.3.0.1", TestServer::PortOf(started.address));
    const auto filled = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&] { return started.server->ConnectionCount() == limits.maxConnections; }));
    // One more while every one is young goes at once.
    idle.emplace_back("127.3.0.2", TestServer::PortOf(started.address));
    ASSERT_TRUE(waitFor([&] { return log.Has("refused as the server is full: 127.3.0.2"); }));
    EXPECT_EQ(started.server->ConnectionCount(), limits.maxConnections);
    EXPECT_FALSE(log.Has("shed to make room")) << "while every one was young";

    // Once the first have had their chance, a game comes in and plays on.
    std::this_thread::sleep_until(filled + std::chrono::milliseconds(3'500));
    MostOpen open(*started.server);
    Peer player(started.address, "guest-full");
    EXPECT_EQ(player.Fails(Op::GetNode, {{"path", "Team/1"}}), "");
    EXPECT_EQ(player.Fails(Op::GetNode, {{"path", "Team/1"}}), "");
    EXPECT_LE(open.Stop(), limits.maxConnections + 1);
    EXPECT_TRUE(log.Has("shed to make room: 127.3.0.1"));
    EXPECT_FALSE(log.Has("shed to make room: 127.0.0.1"));
}

// An address makes so many new accounts, and then only uses the ones its installs hold; a provider's new account
// counts too.
TEST(ServerSessions, NewAccountsFromOneAddressAreLimitedAndHeldOnesStillSignIn) {
    ServerSettings limits;
    // One more a minute comes too late for this test.
    limits.newAccountsPerMinute = 1;
    limits.newAccountBurst = 3;
    const TestServer::Started started = TestServer::Start(limits);
    const ValueMap read{{"path", "Team/1"}};
    Peer first(started.address, "guest-new-1");
    EXPECT_EQ(first.Fails(Op::GetNode, read), "");
    EXPECT_EQ(Peer(started.address, "guest-new-2").Fails(Op::GetNode, read), "");
    EXPECT_NE(first.link->Request(Op::SignIn, {{"provider", 2}, {"user", ""}}).Member("user"), Value());
    EXPECT_THAT(Peer(started.address, "guest-new-3").Fails(Op::GetNode, read), HasSubstr("too many new accounts"));
    EXPECT_THAT(first.Fails(Op::SignIn, {{"provider", 2}, {"user", ""}}), HasSubstr("too many new accounts"));
    // The accounts made before sign in again, from another connection of their install.
    EXPECT_EQ(Peer(started.address, "guest-new-2").Fails(Op::GetNode, read), "");
    EXPECT_EQ(first.Fails(Op::GetNode, read), "");
}

// A session unused for longer than a session lasts has ended; each use renews it; an install keeps its newest few
// sessions of one account.
TEST(ServerSessions, ASessionEndsOnceUnusedForItsDaysAndEachUseRenewsIt) {
    const TestServer::Started started = TestServer::Start();
    Store& store = started.server->GetStore();
    Postgres db(store.ConnectionText());
    const int days = store.Limits().sessionDays;
    for (int session = 0; session < 3; ++session)
        ASSERT_TRUE(store.Claim("guest-days", "install-days", Format("token-{0}", session)));
    db.Run("UPDATE sessions SET used = now() - make_interval(days => $1) WHERE token = 'token-0'",
           {std::to_string(days + 1)});
    db.Run("UPDATE sessions SET used = now() - make_interval(days => $1) WHERE token = 'token-1'",
           {std::to_string(days - 1)});
    EXPECT_FALSE(store.FindSession("token-0").has_value()) << "unused for too long";
    EXPECT_TRUE(store.FindSession("token-1").has_value());
    EXPECT_EQ(db.Run("SELECT 1 FROM sessions WHERE token = 'token-1' AND used > now() - interval '1 minute'").Count(),
              1)
        << "renewed by its use";
    Store::EndOldSessions(db, days);
    EXPECT_EQ(db.Run("SELECT token FROM sessions WHERE install = 'install-days' ORDER BY token").Count(), 2);

    for (int session = 3; session < 3 + 2 * store.Limits().sessionsPerInstall; ++session)
        ASSERT_TRUE(store.Claim("guest-days", "install-days", Format("token-{0}", session)));
    EXPECT_EQ(db.Run("SELECT 1 FROM sessions WHERE install = 'install-days'").Count(),
              store.Limits().sessionsPerInstall);
    EXPECT_TRUE(store.FindSession(Format("token-{0}", 2 + 2 * store.Limits().sessionsPerInstall)).has_value())
        << "the newest is kept";
}

// A session that ends, unused for too long or past its install's newest, ends on the connection that holds it at
// once, not only for the next one that names its token: that connection is closed, and its game comes back with a
// new session and asks its listeners again. Another game's connection goes on.
TEST(ServerSessions, ASessionThatEndsEndsOnTheConnectionsThatHoldIt) {
    for (const bool isEvicted : {false, true}) {
        SCOPED_TRACE(isEvicted ? "past its install's newest" : "unused for too long");
        ServerSettings limits;
        limits.sessionsPerInstall = 2;
        const TestServer::Started started = TestServer::Start(limits);
        Store& store = started.server->GetStore();
        Postgres db(store.ConnectionText());
        Peer ended(started.address, "guest-ended");
        Peer other(started.address, "guest-other");
        std::atomic<int> endedHeard = 0;
        std::atomic<int> otherHeard = 0;
        for (auto [peer, heard] : {std::pair{&ended, &endedHeard}, std::pair{&other, &otherHeard}}) {
            peer->link
                ->Listen(Op::ListenNode, {{"path", "Team/1"}}, peer->link->NewListenerId(),
                         [heard](int64_t, const Result<Value>&) { ++*heard; })
                .Wait();
        }
        if (isEvicted) {
            const std::string install = db.Run("SELECT install FROM sessions WHERE account = 'guest-ended'").Text(0, 0);
            ASSERT_TRUE(store.Claim("guest-ended", install, "token-newer"));
            ASSERT_TRUE(store.Claim("guest-ended", install, "token-newest"));
        } else {
            db.Run("UPDATE sessions SET used = now() - make_interval(days => $1) WHERE account = 'guest-ended'",
                   {std::to_string(store.Limits().sessionDays + 1)});
            Store::EndOldSessions(db, store.Limits().sessionDays);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (endedHeard == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_GE(endedHeard, 1) << "the connection whose session ended was closed, and its listener asked again";
        EXPECT_EQ(otherHeard, 0);
        EXPECT_EQ(ended.Fails(Op::GetNode, {{"path", "Team/1"}}), "") << "with a new session";
    }
}

// A player's record holds so much, a document so much, and a connection writes so many bytes a second; what fits
// is written, beside it. (This server has no rules: what it refuses, its limits refuse.)
TEST(ServerLimits, APlayersRecordADocumentAndAConnectionsWritesAreBounded) {
    ServerSettings limits;
    limits.maxRecordBytes = 4096;
    limits.maxDocumentBytes = 4096;
    limits.writeBytesPerSecond = 4096;
    limits.writeByteBurst = 24 * 1024;
    const TestServer::Started started = TestServer::Start(limits);
    Peer game(started.address, "guest-big");
    const std::string part(1500, 'x');
    const auto write = [&](const std::string& path, const Value& value) {
        return game.Fails(Op::UpdateChildren, {{"path", path}, {"children", ValueMap{{"v", value}}}});
    };
    EXPECT_EQ(write("UserData/guest-big/a", part), "");
    EXPECT_EQ(write("UserData/guest-big/b", part), "");
    // Refused as the rules refuse, for good.
    EXPECT_EQ(write("UserData/guest-big/c", part), Status::kRefused);
    EXPECT_TRUE(started.server->GetStore().GetNode(DbPath("UserData/guest-big/c")).value.IsNull());
    // What makes it smaller, and what lies outside a player's record, still goes.
    EXPECT_EQ(write("UserData/guest-big/a", Value()), "");
    EXPECT_EQ(write("UserData/guest-big/c", part), "");
    EXPECT_EQ(write("TeamData/7/Notes", std::string(6000, 'y')), "");

    const auto merge = [&](const std::string& text) {
        return game.Fails(
            Op::CommitDocument,
            {{"path", "UserData/guest-big"}, {"write", "mergeFields"}, {"fields", ValueMap{{"s", text}}}});
    };
    EXPECT_EQ(merge(part), "");
    EXPECT_EQ(merge(std::string(5000, 's')), Status::kRefused);
    EXPECT_EQ(started.server->GetStore().GetDocument(DbPath("UserData/guest-big")).fields.at("s"), Value(part));

    // Past its burst, a connection's writes wait for its allowance; reads go on.
    int refused = 0;
    for (int each = 0; each < 12; ++each)
        refused += write("TeamData/8/Notes", part).find("too fast") != std::string::npos;
    EXPECT_GT(refused, 0);
    EXPECT_EQ(game.Fails(Op::GetNode, {{"path", "TeamData/8"}}), "");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(write("TeamData/8/Notes", part), "");
}

// A player's rank copy and ladder rows, which every board is built from, hold what the game writes and no more; and
// what a connection has the server read is bounded as its writes are: past its allowance, its reads wait, its writes
// and the other connections' reads go on.
TEST(ServerLimits, APlayersRankRowsAndWhatAConnectionHasReadAreBounded) {
    ServerSettings limits;
    limits.maxRankRowBytes = 2048;
    limits.readBytesPerSecond = 1024;
    limits.readByteBurst = 64 * 1024;
    const TestServer::Started started = TestServer::Start(limits);
    Peer game(started.address, "guest-rows");
    const std::string part(1500, 'x');
    const auto write = [&](Peer& peer, const std::string& path, const Value& value) {
        return peer.Fails(Op::UpdateChildren, {{"path", path}, {"children", ValueMap{{"v", value}}}});
    };
    for (const std::string row : {"UserRankData/guest-rows", "LadderTournamentData/20270117/guest-rows"}) {
        EXPECT_EQ(write(game, row + "/a", part), "") << row;
        EXPECT_EQ(write(game, row + "/b", part), Status::kRefused) << row;
        EXPECT_TRUE(started.server->GetStore().GetNode(DbPath(row + "/b")).value.IsNull()) << row;
    }
    Peer other(started.address, "guest-other-rows");
    EXPECT_EQ(write(other, "UserRankData/guest-other-rows/a", part), "") << "each row is bounded by itself";

    started.server->GetStore().UpdateChildren(DbPath("TeamData/9"), {{"Notes", std::string(100 * 1024, 'n')}});
    EXPECT_EQ(game.Fails(Op::GetNode, {{"path", "TeamData/9"}}), "") << "a read within the allowance";
    EXPECT_THAT(game.Fails(Op::GetNode, {{"path", "Team/1"}}), HasSubstr("reading too fast"));
    EXPECT_EQ(write(game, "UserData/guest-rows/x", 1), "");
    EXPECT_EQ(other.Fails(Op::GetNode, {{"path", "TeamData/9"}}), "");

    // A search answers a few entries and reads the whole index: what it read is what it costs.
    started.server->GetStore().UpdateChildren(DbPath("Team/9"), {{"n", "Wrens"}, {"x", std::string(100 * 1024, 'w')}});
    Peer searcher(started.address, "guest-searcher");
    EXPECT_EQ(searcher.Fails(Op::FindByPrefix, {{"path", "Team"}, {"field", "n"}, {"prefix", "Zz"}, {"limit", 50}}),
              "");
    EXPECT_THAT(searcher.Fails(Op::GetNode, {{"path", "Team/1"}}), HasSubstr("reading too fast"));
}

// A team's data is every member's to add to: a chat message, a request or a row carries what the game writes and no
// more, so that one member cannot fill the team's data with a message of megabytes, however they spell its path.
// Their own record holds the same value, since it is bounded whole.
TEST(ServerLimits, AValueWrittenToAPlaceSharedWithOthersIsBounded) {
    const TestServer::Started started = TestServer::Start();
    Peer game(started.address, "guest-chat");
    const auto message = [](size_t letters) {
        return ValueMap{{"T", 1}, {"I", "guest-chat"}, {"N", "Ann"}, {"H", 3}, {"M", std::string(letters, 'a')}};
    };
    const auto update = [&](const std::string& path, const std::string& key, const Value& value) {
        return game.Fails(Op::UpdateChildren, {{"path", path}, {"children", ValueMap{{key, value}}}});
    };
    // What a game sends: a long typed message, a life request, its own record's large part.
    EXPECT_EQ(update("TeamData/9/Msg", "1", message(2000)), "");
    EXPECT_EQ(update("TeamData/9/LifeRequest", "guest-chat", ValueMap{{"I", "r1"}, {"C", 0}}), "");
    EXPECT_EQ(update("UserData/guest-chat", "big", std::string(40000, 'b')), "");
    struct Hostile {
        std::string path, key;
    };
    for (const auto& [path, key] : {Hostile{"TeamData/9/Msg", "2"}, Hostile{"TeamData/9", "Msg/3"},
                                    Hostile{"TeamData", "9/Msg/4"}, Hostile{"Team/9", "n"}})
        EXPECT_EQ(update(path, key, message(20000)), Status::kRefused) << path << " " << key;
    EXPECT_EQ(game.Fails(Op::CommitNode, {{"path", "TeamData/9/Msg/5"}, {"value", message(20000)}}), Status::kRefused);
    Store& store = started.server->GetStore();
    for (const char* place :
         {"TeamData/9/Msg/2", "TeamData/9/Msg/3", "TeamData/9/Msg/4", "TeamData/9/Msg/5", "Team/9/n"})
        EXPECT_TRUE(store.GetNode(DbPath(place)).value.IsNull()) << place;
    EXPECT_EQ(store.GetNode(DbPath("TeamData/9/Msg/1/M")).value, Value(std::string(2000, 'a')));
}

// What the database said, and where it lives, is for the operator's log: a game, signed in or not, hears only that
// the database could not be reached.
TEST(ServerInput, ADatabaseErrorTellsTheGameOnlyThatTheDatabaseIsAway) {
    const TestServer::Started started = TestServer::Start();
    Peer game(started.address, "guest-db");
    ASSERT_EQ(game.Fails(Op::GetNode, {{"path", "Team/1"}}), "");
    LogLines log;
    Postgres db(started.server->GetStore().ConnectionText());
    db.Run("ALTER TABLE leaves RENAME TO leaves_away");
    db.Run("ALTER TABLE sessions RENAME TO sessions_away");
    const std::string signedIn = game.Fails(Op::GetNode, {{"path", "Team/1"}});
    const std::string signingIn = Peer(started.address, "guest-db-2").Fails(Op::GetNode, {{"path", "Team/1"}});
    db.Run("ALTER TABLE leaves_away RENAME TO leaves");
    db.Run("ALTER TABLE sessions_away RENAME TO sessions");
    for (const std::string& error : {signedIn, signingIn}) {
        EXPECT_THAT(error, HasSubstr("the server cannot reach its database, try again"));
        EXPECT_THAT(error, testing::Not(HasSubstr("leaves")));
        EXPECT_THAT(error, testing::Not(HasSubstr("sessions")));
    }
    EXPECT_TRUE(log.Has("database errors: ")) << "the detail goes to the log";
    EXPECT_TRUE(log.Has("leaves"));
    EXPECT_EQ(game.Fails(Op::GetNode, {{"path", "Team/1"}}), "");
}

// The database ends every connection to it ("terminating connection due to administrator command", as when it
// restarts): the server's pooled connections that sat idle through it are tried before their next use, and a read
// that meets one goes again on a new one, so no game is told the database is away once it is back.
TEST(ServerInput, ConnectionsTheDatabaseEndedFailNoRequestOnceItIsBack) {
    ServerSettings few;
    few.workers = 3;
    few.writers = 2;
    const TestServer::Started started = TestServer::Start(few);
    Peer game(started.address, "guest-restart");
    const ValueMap read{{"path", "Team/1"}};
    // Every worker and writer has its connection, idle from then on.
    for (int each = 0; each < 12; ++each) {
        ASSERT_EQ(game.Fails(Op::GetNode, read), "");
        ASSERT_EQ(
            game.Fails(Op::UpdateChildren, {{"path", "UserData/guest-restart"}, {"children", ValueMap{{"x", each}}}}),
            "");
    }
    LogLines log;
    Postgres db(started.server->GetStore().ConnectionText());
    ASSERT_GE(db.Run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
                     "AND pid <> pg_backend_pid()")
                  .Count(),
              3);
    for (int each = 0; each < 12; ++each) {
        EXPECT_EQ(game.Fails(Op::GetNode, read), "") << each;
        EXPECT_EQ(game.Fails(Op::UpdateChildren,
                             {{"path", "UserData/guest-restart"}, {"children", ValueMap{{"x", 100 + each}}}}),
                  "")
            << each;
    }
    EXPECT_FALSE(log.Has("database errors: ")) << "no request failed";
}

// A token and a user id are every bit of their draw, in hexadecimal: printed in decimal and cut to length, a token
// held about 210 bits and never a letter.
TEST(ServerSessions, TokensAndUserIdsAreHexadecimalOfEveryBitDrawn) {
    std::set<char> digits;
    std::vector<bool> hasLetter(64, false);
    for (int draw = 0; draw < 64; ++draw) {
        const std::string token = RandomHex(32);
        ASSERT_EQ(token.size(), 64u);
        for (size_t at = 0; at < token.size(); ++at) {
            ASSERT_NE(std::string_view("0123456789abcdef").find(token[at]), std::string_view::npos) << token;
            digits.insert(token[at]);
            if (token[at] >= 'a') hasLetter[at] = true;
        }
    }
    EXPECT_EQ(digits.size(), 16u);
    EXPECT_EQ(std::ranges::count(hasLetter, false), 0) << "every place of the token takes every digit";

    const TestServer::Started started = TestServer::Start();
    Peer game(started.address, "guest-id");
    const std::string user = game.link->Request(Op::SignIn, {{"provider", 2}, {"user", ""}}).Member("user").AsText();
    EXPECT_EQ(user.size(), 16u);
    EXPECT_EQ(user.find_first_not_of("0123456789abcdef"), std::string::npos) << user;
}

// The log has a line for each of the first few of a kind in a minute, then counts the rest in the minute's line.
TEST(ServerLog, TellsTheFirstFewOfAKindAndCountsTheMinute) {
    LogLines log;
    ServerWire::Tally tally;
    for (int flood = 0; flood < 8; ++flood) tally.Note(ServerWire::WireEvent::Flood, Format("127.0.0.{0}", flood));
    tally.Note(ServerWire::WireEvent::Opened, "127.0.0.9");
    int infoLines = 0;
    for (const std::string& line : log.Taken()) infoLines += line.starts_with("floods closed: ");
    EXPECT_EQ(infoLines, 8) << "each is a line, at Info or Debug";
    EXPECT_EQ(tally.TakeMinute(), "1 connections opened, 8 floods closed");
    EXPECT_EQ(tally.TakeMinute(), "");
    EXPECT_EQ(tally.Total(ServerWire::WireEvent::Flood), 8);
}

TEST(ServerLimits, AnAddressIsCountedWholeOrByItsNetwork) {
    const std::pair<const char*, const char*> kCases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"::ffff:10.1.2.3", "10.1.2.3"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8::1", "2001:db8:0:0::/64"},
        {"::1", "0:0:0:0::/64"},
    };
    for (const auto& [address, key] : kCases) EXPECT_EQ(ServerWire::AddressKey(address), key) << address;
}
