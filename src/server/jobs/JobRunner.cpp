/*
 * Runs the periodic jobs against the server's store, and gives them the reads and writes that the
 * store does not offer in the same form. A runner with an interval starts a thread whose loop
 * calls RunNow, then sleeps until the interval has passed or the destructor wakes it. RunNow takes
 * an advisory lock in the database first, so servers sharing that database do not run the jobs at
 * the same time.
 */
#include "server/jobs/JobRunner.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/jobs/Jobs.h"
#include "services/realtime/TreeStorage.h"

namespace {

// The one lock of all servers on a database that lets one of them run the jobs.
constexpr const char* kJobsLock = "7312002";
// The holder of the starter players' accounts: no install's credential hashes to it.

}

// Gathers one named member from every child of a node with a single query, without loading the
// rest of each child. The bounds limit the query to paths below the node, and split_part keeps
// those whose part after the child is the name. For a node /a/b the path /a/b/child/name splits
// with "" as part 1, so the name is part 2 + 3 = 5. Leaves deeper under the name match as well, so
// a member may be a whole tree.
ValueMap StoreJobStore::ReadEach(const DbPath& node, std::string_view name) {
    const TreeStorage::Bounds bounds = TreeStorage::SubtreeBounds(node);
    const std::string part = std::to_string(node.Depth() + 3); // "", the node's segments, the child, then the name
    const PostgresRows rows = store.Connection().Run(
        "SELECT path, json FROM leaves WHERE path > $1 AND path < $2 AND split_part(path, '/', $3::int) = $4 "
        "ORDER BY path",
        {bounds.below, bounds.beyond, part, std::string(name)});
    std::vector<TreeStorage::Leaf> leaves;
    for (int row = 0; row < rows.Count(); ++row) leaves.push_back({rows.Text(row, 0), rows.Text(row, 1)});
    ValueMap each;
    const Value children = TreeStorage::TreeOf(node, leaves).value;
    // With no matching leaf there is no map to walk, and the result is empty.
    if (!children.IsMap()) return each;
    for (const auto& [key, child] : children.AsMap()) each[key] = child.Member(name);
    return each;
}

// A compare and swap by value. The commit is tied to the revision just read; when it does not go
// through, the node is read again and compared afresh. A node rewritten with the same value thus
// leads to another try, and false is returned only when the value differs from `expected`.
bool StoreJobStore::ReplaceNode(const DbPath& node, const Value& expected, const Value& value) {
    for (;;) {
        const Snapshot stored = store.GetNode(node);
        if (stored.value != expected) return false;
        if (store.CommitNode(node, value, stored.revision)) return true;
    }
}

void StoreJobStore::Reserve(const std::string& account) { store.Grant(account, kWorldInstall); }

JobRunner::JobRunner(Store& store, int intervalSeconds, std::optional<Population> population, Clock now)
    : store(store), population(std::move(population)), now(now ? std::move(now) : Clock(&WallClock::NowMs)) {
    // Started in the body, when the mutex, the condition variable and the flag that Loop uses are
    // already built.
    if (intervalSeconds > 0) thread = std::thread([this, intervalSeconds] { Loop(intervalSeconds); });
}

JobRunner::~JobRunner() {
    {
        // The flag is set under the mutex so that Loop cannot miss it between testing it and going
        // to sleep. A run in progress is not cut short: the join waits for it to finish.
        const std::lock_guard lock(mutex);
        isStopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

bool JobRunner::RunNow() {
    Postgres& db = store.Connection();
    // The try form answers at once instead of waiting for the other server. PostgreSQL ties this
    // lock to the connection, so it is released if the server holding it dies.
    if (db.Run(std::string("SELECT pg_try_advisory_lock(") + kJobsLock + ")").Text(0, 0) != "t") {
        Log::Debug("The jobs are running on another server of this database");
        return false;
    }
    try {
        const auto started = std::chrono::steady_clock::now();
        StoreJobStore jobs(store);
        Jobs::RunAll(jobs, now(), population ? &*population : nullptr);
        Log::Info(
            "The jobs ran in {0} ms",
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
    } catch (const std::exception& error) {
        Log::Warning("The jobs stopped: {0}", error.what());
    }
    db.Run(std::string("SELECT pg_advisory_unlock(") + kJobsLock + ")");
    return true;
}

void JobRunner::Loop(int intervalSeconds) {
    for (;;) {
        // Losing the database, at the lock or at the unlock, must not end the thread; the next
        // round tries again.
        try {
            RunNow();
        } catch (const std::exception& error) {
            Log::Warning("The jobs could not start: {0}", error.what());
        }
        std::unique_lock lock(mutex);
        // The interval counts from the end of a run, so a long run never overlaps the next. The
        // predicate keeps a spurious wake-up from starting a run early.
        if (wake.wait_for(lock, std::chrono::seconds(intervalSeconds), [this] { return isStopping; })) return;
    }
}
