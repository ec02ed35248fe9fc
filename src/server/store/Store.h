// Both databases and the sessions, kept in PostgreSQL. Safe to call from any number of threads at once: each thread
// has a connection of its own. A write tells every server on the same database through a notification.
#pragma once

#include "server/store/Postgres.h"
#include "services/rules/Changes.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

// Each write's transaction records what it changed (StoreChanges) in the table "changes", numbered in the order that
// writes to one place were committed. Once it has committed, it hands the change with its number to this process's
// watcher and wakes it at once (WakeSignal), and wakes the other servers' through this channel: one notification at a
// time for all the writes committed meanwhile, since every notifying transaction waits in one line, across the whole
// database, for its commit to reach the disk. A notification names the server that sent it (Store::NotifierId), so
// that a watcher does not read the log again for its own server's writes.
inline constexpr const char* kChangeChannel = "larkbloom_changes";

// One place that a committed write changed.
struct StoreChange {
    bool isDocument = false;
    DbPath path;
    // A node of the realtime tree, replaced whole by this value (null: removed).
    Value value;
    // A document's new body; none when it was deleted.
    std::optional<std::string> body;
};

// What one transaction changed, with the tag of whoever asked for it, so that they know when it has been heard.
struct StoreChanges {
    std::string tag;
    std::vector<StoreChange> changes;

    std::string Encode() const;
    // None for a text that is not one.
    static std::optional<StoreChanges> Decode(std::string_view text);
};

// One write as the store takes it, from any thread: what it changes, how it is judged and the tag that goes with its
// change.
struct StoreWrite {
    enum class Kind { Document, Children, Node, Increment, Session };
    Kind kind = Kind::Node;
    DbPath path;
    DocumentWrite document; // Kind::Document
    // The revision a document or a node must still have (Kind::Document, Kind::Node).
    std::optional<std::string> revision;
    ValueMap children; // Kind::Children: each below `path`
    Value value;       // Kind::Node
    DocumentJudge documentJudge;
    NodeJudge nodeJudge;
    std::string tag;
    // Kind::Session: an install's claim of an account, and the hash of the session's token (Claim); held when granted.
    std::string account;
    std::string install;
    std::string tokenHash;
    // Whether the claim may make a guest's account that nobody holds yet.
    bool mayMakeAccount = true;
};

// What a write did.
struct StoreWritten {
    // A commit that found another revision holds nothing and writes nothing; what it found is `found` (a node's).
    bool held = true;
    Snapshot found;
    // A raised counter's new value.
    Value value;
    // A session's claim that made the account.
    bool madeAccount = false;
};
using StoreWriteDone = std::function<void(std::exception_ptr, StoreWritten)>;
struct StoreOutcome {
    StoreWritten written;
    // What the write or its rules refused, or what failed.
    std::exception_ptr error;
};

// The holder of the world's own accounts, such as the starter players': no install's credential hashes to it.
inline constexpr const char* kWorldInstall = "starter-world";

// What the store holds to (the server's settings of the same names).
struct StoreLimits {
    int sessionDays = 30;
    int sessionsPerInstall = 8;
    int maxRecordBytes = 256 * 1024;
    int maxDocumentBytes = 512 * 1024;
    int maxRankRowBytes = 4 * 1024;
};

// The state PostgreSQL gives a write that would make a player's record larger than the limit: one of its own, so that
// no other limit of the database's (a key too long for its index) is taken for it.
inline constexpr const char* kRecordTooLarge = "LB001";
// The same for a player's rank copy or ladder row.
inline constexpr const char* kRankRowTooLarge = "LB002";
// The state of a claim that another write took first (StoreReader::ClaimDrawer): its message is the rule's refusal.
inline constexpr const char* kClaimTaken = "LB003";

struct SessionRecord {
    std::string account;
    std::string install; // the hash of the install's credential
};

class Store {
public:
    // A team's chat keeps its newest messages, as many as a game shows: each message added takes away the one so
    // many numbers before it.
    static constexpr int64_t kChatKept = 50;

    // Makes the tables where they are missing.
    explicit Store(std::string connection);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Before the writers start.
    void SetLimits(const StoreLimits& limits) { this->limits = limits; }
    const StoreLimits& Limits() const { return limits; }

    // Takes `cost` from the allowance `key` (perSecond of it coming back a second, up to `most`), where it holds that
    // much: one statement, whatever the servers on the database take from it at once.
    bool Take(const std::string& key, int cost, double perSecond, double most);

    Document GetDocument(const DbPath& document);
    std::vector<Document> GetCollection(const DbPath& collection);
    // As DocumentDatabase::Commit. `judge` sees the change before it is made; `tag` goes with its notification.
    bool CommitDocument(const DbPath& document, const DocumentWrite& write, const std::optional<std::string>& revision,
                        const DocumentJudge& judge = {}, const std::string& tag = {});

    // On this thread's connection, in a transaction of its own; what the write or its rules refused is thrown.
    StoreWritten Write(StoreWrite write);
    // Several writes in one transaction, as a writer commits them: each judged and written after the ones before it,
    // as it would be alone, and one that is refused or fails changes nothing of the others.
    std::vector<StoreOutcome> WriteTogether(std::vector<StoreWrite> writes);
    // The same on the store's writers (StartWriters), each of which commits all the writes waiting for it in one
    // transaction, so that they share one exchange for the commit and one flush of the log: `done` is called on the
    // writer's thread once the write is stored (or refused, or failed). Writes that may touch one place (a document,
    // or the same team's data) wait for the same writer, in the order they came, and so never hold each other up
    // across writers.
    void Submit(StoreWrite write, StoreWriteDone done);
    void StartWriters(int count);
    // Once every write handed over is done.
    void StopWriters();

    Snapshot GetNode(const DbPath& node);
    // The node, judged by `check` on what the rules read for it (Rules::ReadsOf), fetched with the node in one
    // statement.
    Snapshot GetNode(const DbPath& node, const std::function<void(StoreReader&)>& check);
    // The leaves of the node's subtree, as they are kept.
    std::vector<std::pair<std::string, std::string>> GetLeaves(const DbPath& node);
    void UpdateChildren(const DbPath& node, const ValueMap& children, const NodeJudge& judge = {},
                        const std::string& tag = {});
    // A commit that finds another revision writes nothing, and leaves what it found in `found`, when given.
    bool CommitNode(const DbPath& node, const Value& value, const std::optional<std::string>& revision,
                    const NodeJudge& judge = {}, const std::string& tag = {}, Snapshot* found = nullptr);
    // The counter raised where it is kept (RealtimeDatabase::Raised), as one transaction; answers the new value.
    Value IncrementNode(const DbPath& node, const NodeJudge& judge = {}, const std::string& tag = {});

    // Whether the install may use the account: one granted to it, or a guest's account that nobody holds yet, which
    // it then holds. Accounts bound to a provider ("Account_...") are granted by signing in. Where it may, the
    // session starts in the same transaction, keeping only the token's hash.
    bool Claim(const std::string& account, const std::string& install, const std::string& tokenHash);
    void Grant(const std::string& account, const std::string& install);
    // What the store remembers of how far one account's figures have come (its level, keys, ladder tier and items,
    // team scores, helps, cup entries: every drawer whose counter names it, Rules::CarriedCounters), noted for another
    // as well where that one has nothing noted: an account made by signing in takes the save of the account the
    // install played before, and so its figures climb on from where that one's stood.
    void CarryFigures(const std::string& from, const std::string& to);
    bool IsGranted(const std::string& account, const std::string& install);
    std::vector<std::string> AccountsOf(const std::string& install, const std::string& prefix);
    // Every account the install may use, the one granted last first.
    std::vector<std::string> SavesOf(const std::string& install);
    // The session of a token that has not ended, renewed by this use.
    std::optional<SessionRecord> FindSession(const std::string& tokenHash);
    // The sessions unused for longer than a session lasts end.
    static void EndOldSessions(Postgres& db, int days);
    // Every session that ends, unused too long or past its install's newest, is noted with a number, so that each
    // server ends it on the connections that hold it: the last number, and the tokens' hashes after `last`. Kept as
    // long as the change log.
    static int64_t LastEndedSession(Postgres& db);
    static std::vector<std::pair<int64_t, std::string>> SessionsEndedAfter(Postgres& db, int64_t last);

    // The change log, read by a watcher on a connection of its own: the changes after `last`, in order, and the
    // transactions under way (those from `xmin` on, below `xmax`), which may still fill a gap in the numbers.
    static int64_t LastChange(Postgres& db);
    static std::vector<std::pair<int64_t, std::string>> ChangesAfter(Postgres& db, int64_t last, int limit);
    struct Horizon {
        int64_t xmin = 0;
        int64_t xmax = 0;
    };
    static Horizon RunningTransactions(Postgres& db);
    // Forgets the changes older than this: every watcher that keeps up has read them by now. One that has not read as
    // far as ForgottenUpTo has missed some, and reads again every place it follows.
    static constexpr int kKeepChangesSeconds = 600;
    static void ForgetOldChanges(Postgres& db, int seconds = kKeepChangesSeconds);
    static int64_t ForgottenUpTo(Postgres& db);

    // Readable (an eventfd) once a write through this store has committed since it was last read.
    int WakeSignal() const { return wakeSignal; }
    // Empties the signal.
    void TakeWake() const;
    // The changes committed through this store since they were last taken, by their numbers in the log, added to
    // `into`.
    void TakeOwnCommits(std::map<int64_t, StoreChanges>& into);
    // What this store's notifications carry.
    const std::string& NotifierId() const { return notifier; }

    // The bytes this thread's reads have fetched since it last asked, which it then starts counting again.
    static size_t TakeBytesRead();

    // This thread's connection: tried first when it sat idle while another was lost, and made anew when it failed.
    Postgres& Connection();
    // Counts a lost connection, when `error` is one: every thread's connection is then tried before it is used next.
    void NoteIfLost(const std::exception& error);
    const std::string& ConnectionText() const { return connection; }

private:
    struct Pending {
        StoreWrite write;
        StoreWriteDone done;
    };
    struct Writer {
        std::mutex lock;
        std::condition_variable hasWork;
        std::deque<Pending> waiting;
        bool isClosing = false;
        std::thread thread;
    };
    // The writes, in one transaction on this thread's connection, in the order given; each is told of its outcome.
    void Apply(std::vector<Pending>& batch);
    // A read on this thread's connection, again once on a new one when the connection was lost under it outside a
    // transaction.
    template <class Work>
    auto Retried(Work work);
    std::atomic<uint64_t> losses = 0;
    void WriteAll(Writer& writer);
    // After writes committed, with the changes they recorded by their numbers in the log.
    void Committed(std::map<int64_t, StoreChanges> changes);
    void Notify();

    std::string connection;
    StoreLimits limits;
    int wakeSignal;
    std::mutex notifying;
    std::condition_variable isDue;
    bool hasCommitted = false;
    bool isClosing = false;
    std::thread notifierThread;
    std::string notifier;
    std::mutex committing;
    std::map<int64_t, StoreChanges> ownCommits;
    std::vector<std::unique_ptr<Writer>> writers;
};
