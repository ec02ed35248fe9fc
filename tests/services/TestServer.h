// A larkbloom-server for the tests, on loopback, over a database of its own on the test run's PostgreSQL cluster.
// The cluster starts when a test first needs it, in a temporary folder, as an unprivileged user, and the runner
// stops it at the end.
#pragma once

#include "engine/core/Time.h"
#include "server/wire/Server.h"
#include "services/remote/RemoteLink.h"

#include <memory>
#include <string>

namespace TestServer {

// The team's time now, in seconds, as a game stamps a chat message with it.
inline int64_t TeamNow() { return WallClock::NowMs() / 1000 - 1'748'000'000; }

// A new, empty database on the run's cluster.
std::string NewDatabase();

struct Started {
    std::unique_ptr<Server> server;
    std::string address;
};
// Another server: on a new database unless the settings name one, on a free port unless they name one.
Started Start(ServerSettings settings = {}, ChecksOf checks = {});

// The game's services on a server of their own while it lives: named before the game's driver is made, so that the
// game meets the server from its launch on.
struct ForTheGame {
    ForTheGame();
    ~ForTheGame();
    Started started;
};

// One server for this test, made on first use. Without `checks`, it enforces no rules.
Server& Shared(ChecksOf checks = {});
// "ws://127.0.0.1:PORT" of the shared server.
const std::string& Address();
// The PORT of a server's "ws://127.0.0.1:PORT".
int PortOf(const std::string& address);

// A game's link to a server under an account of its own, its credential in the folder of `install` (by default
// the account's), as the server's tests drive it.
struct Game {
    Game(const std::string& address, const std::string& account, const std::string& install = "",
         const std::string& trustFile = "");
    // The error of a request that fails, or "" when it is answered.
    std::string Fails(Op op, ValueMap arguments);

    std::shared_ptr<RemoteLink> link;
};

// A PostgreSQL cluster of a test's own, with one database, that the test stops and starts again as a database goes
// away under its servers; the run's cluster, which other tests share, stays up. It goes with the test, or with the
// test's process however that ends.
class OwnCluster {
public:
    OwnCluster();
    ~OwnCluster();
    OwnCluster(const OwnCluster&) = delete;
    OwnCluster& operator=(const OwnCluster&) = delete;

    // The connection to its database, for a server's settings.
    const std::string& Database() const { return database; }
    void Stop();
    void Start();

private:
    std::string folder, database;
    int owner = 0;
};

// The runner makes the run's cluster folder before any test starts, a new one each run however many runs share the
// machine, and stops the cluster that the tests started; a test run alone makes its own on first use.
void UseNewClusterFolder();
void StopCluster();

}
