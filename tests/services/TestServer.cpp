#include "TestServer.h"

#include "WriteLog.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "lab/Driver.h"
#include "server/store/Postgres.h"
#include "services/Services.h"

#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr const char* kFolderVariable = "LARKBLOOM_TEST_POSTGRES";
constexpr const char* kRunnerVariable = "LARKBLOOM_TEST_RUNNER";

// In /tmp rather than the test's own temporary folder: the cluster's socket lies in it, and a socket's path is short.
// Made by mkdtemp, never named after a process: a number that another run on the machine had can still name a
// folder that run left behind.
std::string NewClusterFolder() {
    std::string folder = "/tmp/larkbloom-postgres-XXXXXX";
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a folder for the tests' PostgreSQL");
    return folder;
}

std::string ClusterFolder() {
    if (!std::getenv(kFolderVariable)) setenv(kFolderVariable, NewClusterFolder().c_str(), 1);
    return std::getenv(kFolderVariable);
}

std::string Run(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string output;
    for (int c; (c = std::fgetc(pipe)) != EOF;) output += char(c);
    if (pclose(pipe) != 0) throw std::runtime_error(command + " failed");
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
}

// The test processes of one run start the cluster one at a time; all but the first find it running.
const std::string& Cluster() {
    static const std::string connection = [] {
        const std::string folder = ClusterFolder();
        const std::string lockFile = folder + ".lock";
        const int lock = open(lockFile.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        flock(lock, LOCK_EX);
        std::string started;
        try {
            // The run's first process, which stops the cluster at the end; should it die first, the cluster goes too.
            const char* runner = std::getenv(kRunnerVariable);
            const pid_t watched = runner ? pid_t(std::atoi(runner)) : getpid();
            started = Run(Format("LARKBLOOM_POSTGRES_WATCH={0} tools/postgres start {1}", watched, folder));
        } catch (...) {
            close(lock);
            throw;
        }
        close(lock);
        return started;
    }();
    return connection;
}

std::unique_ptr<Server>& SharedServer() {
    static std::unique_ptr<Server> server;
    return server;
}

std::string& SharedAddress() {
    static std::string address;
    return address;
}

}

namespace TestServer {

std::string NewDatabase() {
    // A process id comes round again within one long run, and the cluster keeps the databases of the processes
    // before: a random part keeps a later process from meeting a name an earlier one left.
    static const unsigned salt = std::random_device()();
    const std::string name = Format("test_{0}_{1}_{2}", getpid(), salt, [] {
        static int made = 0;
        return ++made;
    }());
    Postgres(Cluster()).Run("CREATE DATABASE " + name);
    std::string connection = Cluster();
    connection.replace(connection.find("dbname=postgres"), 15, "dbname=" + name);
    return connection;
}

ForTheGame::ForTheGame() : started(Start()) { Services::UseServer(started.address); }
ForTheGame::~ForTheGame() { Services::UseServer(""); }

Started Start(ServerSettings settings, ChecksOf checks) {
    // A free port, unless the settings name one (a server started again where one stood).
    if (settings.port == ServerSettings().port) settings.port = 0;
    if (settings.database == ServerSettings().database) settings.database = NewDatabase();
    settings.workers = std::min(settings.workers, 4);
    // Every game of a test signs in from this machine's one address, where players come from their own: the limit
    // of new accounts an address is a test's own choice, not a default that its crowd of rivals runs into.
    if (settings.newAccountsPerMinute == ServerSettings().newAccountsPerMinute) settings.newAccountsPerMinute = 0;
    // The rules bound what a game writes by how long its events have run: the server keeps the lab's clock, as the
    // games that a test runs against it do, each in a process of its own or in the test's.
    if (WallClock::Simulations() == 0) WallClock::Simulate(Driver::kEpochMs);
    // A server without rules still tells the run's log what the games wrote to it.
    if (!checks && WriteLog::IsCollecting()) {
        checks = [](const SessionRecord&, Store&) {
            SessionChecks noted;
            noted.document = [](const DocumentChange& change, StoreReader&) {
                WriteLog::NoteUnjudged(true, change.path, Value(change.before.fields),
                                       change.after ? Value(*change.after) : Value());
            };
            noted.node = [](const std::vector<NodeChange>& changes, StoreReader&) {
                for (const NodeChange& change : changes)
                    WriteLog::NoteUnjudged(false, change.path, change.before, change.after);
            };
            return noted;
        };
    }
    Started started{std::make_unique<Server>(settings, std::move(checks)), ""};
    started.address = Format("ws://127.0.0.1:{0}", started.server->Start());
    return started;
}

Game::Game(const std::string& address, const std::string& account, const std::string& install,
           const std::string& trustFile)
    : link(RemoteLink::Open(address, Os::DataFolder() + "/" + (install.empty() ? account : install) + "/credential",
                            trustFile)) {
    link->UseAccount(account);
}

std::string Game::Fails(Op op, ValueMap arguments) {
    try {
        link->Request(op, std::move(arguments));
        return "";
    } catch (const std::exception& error) {
        return error.what();
    }
}

Server& Shared(ChecksOf checks) {
    std::unique_ptr<Server>& server = SharedServer();
    if (server) return *server;
    Started started = Start({}, std::move(checks));
    server = std::move(started.server);
    SharedAddress() = started.address;
    return *server;
}

const std::string& Address() {
    Shared();
    return SharedAddress();
}

int PortOf(const std::string& address) { return std::stoi(address.substr(address.rfind(':') + 1)); }

OwnCluster::OwnCluster() : folder(NewClusterFolder()), owner(int(getpid())) {
    Start();
    const std::string cluster = Run(Format("tools/postgres start {0}", folder));
    Postgres(cluster).Run("CREATE DATABASE own");
    database = cluster;
    database.replace(database.find("dbname=postgres"), 15, "dbname=own");
}

OwnCluster::~OwnCluster() { std::system(("tools/postgres stop " + folder + " && rm -rf " + folder).c_str()); }

void OwnCluster::Stop() { Run(Format("tools/postgres stop {0}", folder)); }

// The cluster goes with the test's process, even where a process of the test's own starts it again.
void OwnCluster::Start() { Run(Format("LARKBLOOM_POSTGRES_WATCH={0} tools/postgres start {1}", owner, folder)); }

void UseNewClusterFolder() {
    setenv(kFolderVariable, NewClusterFolder().c_str(), 1);
    setenv(kRunnerVariable, std::to_string(getpid()).c_str(), 1);
}

void StopCluster() {
    const char* named = std::getenv(kFolderVariable);
    if (!named) return;
    // Only the run that made the folder stops it: a run started by a test of another run (the runner's own tests
    // start one) inherits the folder, and stopping it there would end the cluster under the outer run's tests.
    const char* runner = std::getenv(kRunnerVariable);
    if (!runner || pid_t(std::atoi(runner)) != getpid()) return;
    const std::string folder = named;
    // A run without server tests leaves its folder as it was made, empty.
    if (access((folder + "/data").c_str(), F_OK) != 0) {
        rmdir(folder.c_str());
        return;
    }
    std::system(("tools/postgres stop " + folder + " && rm -rf " + folder + " " + folder + ".lock").c_str());
}

}
