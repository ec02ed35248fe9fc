// What the server's wire sources share: the shards, each a thread with its connections and the places they listen
// to, the connections themselves, and the parts that hold them all. Only server/wire includes it.
#pragma once

#include "engine/storage/Hash.h"
#include "server/wire/DatabaseThreads.h"
#include "server/wire/GatheredStream.h"
#include "server/wire/Guards.h"
#include "server/wire/Outbox.h"
#include "server/wire/Server.h"
#include "server/wire/ServerRuleCache.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <sys/resource.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace ServerWire {

// Runs `work` where it may wait for the database, and comes back with its result or what it threw, on the caller's
// thread.
template <class Work>
asio::awaitable<std::invoke_result_t<Work&>> OnPool(DatabaseThreads* pool, Work work) {
    using Result = std::invoke_result_t<Work&>;
    std::optional<Result> result =
        co_await asio::async_initiate<const asio::use_awaitable_t<>, void(std::exception_ptr, std::optional<Result>)>(
            [pool](auto handler, Work work) {
                const auto executor = asio::get_associated_executor(handler);
                auto waiting =
                    std::make_shared<std::pair<decltype(handler), Work>>(std::move(handler), std::move(work));
                pool->Post([waiting, executor] {
                    std::exception_ptr error;
                    std::optional<Result> done;
                    try {
                        done.emplace(waiting->second());
                    } catch (...) {
                        error = std::current_exception();
                    }
                    asio::post(executor, [waiting, error, done = std::move(done)]() mutable {
                        std::move(waiting->first)(error, std::move(done));
                    });
                });
            },
            asio::use_awaitable, std::move(work));
    co_return std::move(*result);
}

// Hands the write to the store's writers and comes back with what it did, or what it threw, on the caller's thread.
template <class Token>
auto Written(Store& store, StoreWrite write, Token&& token) {
    return asio::async_initiate<Token, void(std::exception_ptr, StoreWritten)>(
        [&store](auto handler, StoreWrite write) {
            const auto executor = asio::get_associated_executor(handler);
            auto waiting = std::make_shared<decltype(handler)>(std::move(handler));
            store.Submit(std::move(write), [waiting, executor](std::exception_ptr error, StoreWritten written) {
                asio::post(executor, [waiting, error, written = std::move(written)]() mutable {
                    (*waiting)(error, std::move(written));
                });
            });
        },
        token, std::move(write));
}

// How a connection whose session has ended (unused too long, or past its install's newest) is closed: the game starts
// a new one when it connects again.
inline websocket::close_reason SessionEnded() { return {websocket::close_code::policy_error, "the session has ended"}; }

struct Listener {
    Op op = Op::ListenNode;
    DbPath path;
    std::string key;
    uint64_t delivered = 0; // the version of the watched place last sent
    int64_t sequence = 0;
    int64_t firstAnswer = 0; // the id of the listen request, until its first answer is sent
};

class Connection;
using Entry = std::pair<Connection*, int64_t>;
using Printed = std::shared_ptr<const std::string>;

// What the listeners of one shard hear at one place: kept here and changed by each notification, so that a change
// reaches every listener without a read.
struct Watched {
    Op op = Op::ListenNode;
    DbPath path;
    bool isReady = false;
    int loading = 0; // which load counts, after the notifications were lost and it started again
    std::vector<StoreChange> heardMeanwhile;
    std::map<std::string, Value> leaves;       // a node's subtree, each leaf read once
    Document document;                         // a document
    std::map<std::string, Document> documents; // a collection's, by id
    // The answer as it goes out, printed once for all the place's listeners.
    Printed answer;
    uint64_t version = 0;
    // The change log's number as the place was read: until its shard has heard that far, what the shard keeps for
    // the rules may be older than what the place shows.
    int64_t readAt = 0;
    std::set<Entry> listeners;
    bool isChecking = false;
    bool isDirty = false;
};

// A read the rules judge for one session: a listen, or a delivery to one of its listeners.
struct ReadToJudge {
    DbPath path;
    bool isDocument = false;
    SessionChecks checks;
};

// One thread's connections, with the places they listen to.
struct Shard {
    explicit Shard(Server::Parts& server) : server(server) {}

    void Attach(const Listener& listener, Entry entry);
    void Detach(const std::string& key, Entry entry);
    void Heard(const StoreChanges& changes);
    // Every change in the log up to this number has been heard.
    void HeardUpTo(int64_t number);
    // Sends the place's current answer to each listener that may still read it.
    void Deliver(const std::string& key);
    // After changes were missed: every place is read again, and what the rules had read is forgotten; the log is
    // followed on from `number`.
    void ReadAgain(int64_t number);
    // Whether the rules let the session read there, judged from what this thread keeps: false when they would read
    // what it does not hold, and when they refuse, since what it holds may be older than what the session was told
    // (a player who has just joined a team): a refusal is the database's to give.
    bool JudgedHere(const DbPath& path, bool isDocument, const SessionChecks& checks) const;
    // Judges the reads on the database threads, each place the rules read once for all of them, and keeps what they
    // read for the judging after; the refusal of each, or nothing. Throws when the database is away.
    asio::awaitable<std::vector<std::string>> JudgeOnPool(std::vector<ReadToJudge> reads);
    // A first listen, judged here from what the thread keeps, as a delivery is; else on the database threads with the
    // other first listens waiting then, so that a crowd of games listening to their teams at once reads each team
    // once. Throws the refusal.
    asio::awaitable<void> JudgeListen(ReadToJudge read);

    // Takes this thread's share of the games' connections, from its own queue of the port's.
    asio::awaitable<void> Accept();
    // Once a second: closes the connections that have not started a session in time, and those whose sending has
    // not moved for too long.
    asio::awaitable<void> Sweep();
    // At the open-file limit: closes the connection that has waited longest without a session; false when none has.
    bool ShedOldestWithoutSession();
    // Ends the connections that hold one of these sessions (the hashes of their tokens): each is told why, and closed.
    void EndSessions(const std::set<std::string>& tokenHashes);

    Server::Parts& server;
    asio::io_context io{1};
    std::optional<tcp::acceptor> acceptor;
    std::thread thread;
    std::set<std::shared_ptr<Connection>> connections;
    // The connections in the order they came, while they may have no session: the first to go at the open-file limit.
    std::deque<std::weak_ptr<Connection>> withoutSession;
    std::map<std::string, Watched> watched;
    // The tags of this shard's writes whose notification has not come yet, each with what wakes its writer.
    std::map<std::string, std::shared_ptr<asio::steady_timer>> awaited;
    RuleCache ruleCache;
    int64_t heardUpTo = 0;
    int64_t lastTag = 0;
    std::string tagPrefix = RandomHex(8);

private:
    struct ListenJudging {
        ReadToJudge read;
        std::string refusal;
        std::exception_ptr error;
        bool isDone = false;
        asio::steady_timer done;
    };
    asio::awaitable<void> JudgeListens();
    static void Finish(ListenJudging& judging);
    std::vector<std::shared_ptr<ListenJudging>> listensDue;
    int listenJudgings = 0;

    void Load(const std::string& key);
    void Apply(Watched& place, const StoreChange& change);
    void Answer(Watched& place);
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, Shard& shard, asio::ssl::context* tls, std::string address);

    asio::awaitable<void> Run();
    // Serves the connection from its shard's thread, `pending` first: a message read on the thread before.
    static asio::awaitable<void> Serve(std::shared_ptr<Connection> self, std::optional<std::string> pending);
    void Close();
    // Closes the connection with a close frame that says why, once what waits to be sent before it has gone.
    void End(websocket::close_reason why);
    const std::string& TokenHash() const { return tokenHash; }
    // Closes the connection when it has had no session for too long, or its sending has not moved, as of `now`.
    void Check(std::chrono::steady_clock::time_point now);
    bool HasSession() const { return session.has_value(); }
    bool IsAskingForSession() const { return isAskingForSession; }
    std::chrono::steady_clock::time_point OpenedAt() const { return opened; }
    const std::string& Address() const { return address; }

    const std::optional<SessionRecord>& Session() const { return session; }
    Listener* Find(int64_t sub);

    // The place's answer at `version`, once this listener may read it.
    void Deliver(int64_t sub, uint64_t version, const Printed& answer);
    // A listener that may no longer read its place hears why, and stops.
    void Refuse(int64_t sub, const std::string& why);

    // Made once for each session, since every delivery to its listeners is judged by them.
    const SessionChecks& Checks() const { return checks; }

private:
    bool TakeRequestToken();
    // Whether the connection may write this many bytes now, and takes them.
    bool TakeWriteBytes(size_t bytes);
    // Whether the connection may have the server read for it now: its allowance of read bytes is not spent. What a
    // read's answer holds is charged once it is known, so one large answer may leave the allowance owing.
    bool MayRead();
    void Charge(size_t bytes);
    void RefillReadBytes();
    void Send(std::string text);
    void SendEvent(Listener& listener, int64_t sub, const Printed& answer);
    static asio::awaitable<void> Write(std::shared_ptr<Connection> self);
    static asio::awaitable<void> Handle(std::shared_ptr<Connection> self, std::variant<Request, BadRequest> read,
                                        size_t size);
    // The thread of the team that this request names, when the connection is to move there: a team's games on one
    // thread have each change to their team applied and printed once, where before each thread that held one of
    // them did it again. Each connection goes once, at its first listen of a team's place.
    Shard* HomeFor(const std::variant<Request, BadRequest>& read);
    // Stops the writer between two writes and hands the connection, listeners and what waits, to `home`'s thread,
    // which reads `pending` first.
    asio::awaitable<void> MoveTo(Shard* home, std::string pending);
    void Arrive(std::string pending);
    // Ends the connection on the thread that holds it now, from the one that held it when `from` was asked.
    void EndFrom(Shard* from, websocket::close_reason why);
    asio::awaitable<void> StartSession(Request request);
    asio::awaitable<void> Authenticate(std::string token);
    void SetSession(const SessionRecord& record, const std::string& hash, const std::string& token);
    asio::awaitable<void> SignIn(Request request);
    asio::awaitable<void> Saves(Request request);
    // This connection's listeners that the write may touch.
    std::vector<int64_t> ListenersTouchedBy(const Request& request) const;
    static bool Wrote(const Request& request, const Value& answer);
    // A write is answered once its own listeners have heard of it, as a device hears of its own change at once.
    asio::awaitable<void> Perform(Request request);
    // Those of this connection's listeners that have not heard the current answer of their place yet hear it now.
    asio::awaitable<void> HearOwnChange(std::vector<int64_t> subs);
    asio::awaitable<void> Listen(Request request);
    void Stop(int64_t sub);

    GatheredStream socket;
    Shard* shard;
    Server::Parts& server;
    asio::steady_timer wake;
    Outbox outbox;
    bool isWriting = false;
    bool isMoving = false;
    bool isHome = false;
    asio::steady_timer writerGone;
    // Why the connection ends, sent once the outbox is empty.
    std::optional<websocket::close_reason> ending;
    // Since when the message going out has been on its way; none while nothing is.
    std::optional<std::chrono::steady_clock::time_point> sendingSince;
    std::chrono::steady_clock::time_point opened = std::chrono::steady_clock::now();
    bool isAskingForSession = false;
    std::string address;
    bool isOpen = true;
    std::optional<SessionRecord> session;
    std::string tokenHash;
    // The token itself, as the game names it in each request.
    std::string sessionToken;
    SessionChecks checks;
    std::map<int64_t, Listener> listeners;
    double tokens;
    std::chrono::steady_clock::time_point lastRefill;
    double writeBytes;
    std::chrono::steady_clock::time_point lastWriteRefill = std::chrono::steady_clock::now();
    double readBytes;
    std::chrono::steady_clock::time_point lastReadRefill = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastRenewed = std::chrono::steady_clock::now();
};

}

struct Server::Parts {
    explicit Parts(ServerSettings settings, ChecksOf checks)
        : settings(std::move(settings)), checks(std::move(checks)), pool(this->settings.workers),
          store(this->settings.database), addresses(this->settings) {
        if (!this->settings.certificate.empty() || !this->settings.key.empty()) MakeTls();
        store.SetLimits({.sessionDays = this->settings.sessionDays,
                         .sessionsPerInstall = this->settings.sessionsPerInstall,
                         .maxRecordBytes = this->settings.maxRecordBytes,
                         .maxDocumentBytes = this->settings.maxDocumentBytes,
                         .maxRankRowBytes = this->settings.maxRankRowBytes});
        store.StartWriters(this->settings.writers);
        // The database's connections are opened as their threads first need them: the games' connections leave
        // room for them, and for what else the process opens, within its limit of open files.
        rlimit files{};
        if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
            const long reserve =
                long(this->settings.workers) + this->settings.writers + 2L * this->settings.wireThreads + kOtherFiles;
            mostConnections = int(std::max<long>(kOtherFiles, long(files.rlim_cur) - reserve));
        }
        if (this->settings.maxConnections > 0)
            mostConnections = std::min(mostConnections, this->settings.maxConnections);
        for (int shard = 0; shard < this->settings.wireThreads; ++shard)
            shards.push_back(std::make_unique<ServerWire::Shard>(*this));
    }

    // The certificate chain and its key, both PEM files named in the settings; never one built in.
    void MakeTls() {
        if (settings.certificate.empty() || settings.key.empty())
            throw std::runtime_error("TLS needs both the \"certificate\" and the \"key\" setting");
        tls.emplace(WireStream::ServerTls(settings.certificate, settings.key));
    }
    asio::ssl::context* Tls() { return tls ? &*tls : nullptr; }

    void WatchChanges();
    // The wire thread of a team's connections.
    ServerWire::Shard* ShardOfTeam(const std::string& team) {
        return shards[std::hash<std::string>{}(team) % shards.size()].get();
    }
    // Writes the minute's counts to the log, until the server stops.
    void TellEachMinute();

    ServerSettings settings;
    ChecksOf checks;
    std::optional<asio::ssl::context> tls;
    ServerWire::DatabaseThreads pool;
    Store store;
    std::vector<std::unique_ptr<ServerWire::Shard>> shards;
    // Files the process may open beside its connections to the database and the games: the change watcher's and the
    // jobs' connections, the content, the log.
    static constexpr long kOtherFiles = 64;
    // The games' connections that may be open at once.
    int mostConnections = std::numeric_limits<int>::max();
    ServerWire::Addresses addresses;
    ServerWire::Tally tally;
    ServerSent sent;
    std::thread watcher;
    std::thread teller;
    std::mutex stopLock;
    std::condition_variable stopped;
    std::atomic<bool> stopping = false;
    std::atomic<int> connectionCount = 0;
};
