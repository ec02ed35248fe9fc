/*
 * Builds the operations that every realtime database has in common out of its virtual ones. A
 * removal is a commit of null with no revision, so it holds whatever is stored, and a counter is a
 * transaction over Raised. A transaction reads a snapshot, lets the caller's function decide, and
 * commits the outcome under that snapshot's revision, so that a change made in between is not
 * overwritten.
 */
#include "services/realtime/RealtimeDatabase.h"

#include "engine/core/Json.h"
#include "services/database/Transactions.h"

std::string Snapshot::JsonText() const { return Json::Print(value); }

std::vector<Snapshot> Snapshot::Children() const {
    std::vector<Snapshot> children;
    if (!value.IsMap()) return children;
    for (const auto& [key, child] : value.AsMap()) children.push_back({.path = path.Child(key), .value = child});
    return children;
}

void RealtimeDatabase::Remove(const DbPath& node, Finished done) {
    Commit(node, nullptr, std::nullopt, Unowned([done](const Status& status) { done(status); }));
}

Value RealtimeDatabase::Raised(const Value& stored) { return Value((stored.IsInteger() ? stored.AsInteger() : 0) + 1); }

void RealtimeDatabase::Increment(const DbPath& node, Answered<Value> done) {
    RunTransaction(node, [](const Value& stored) { return Raised(stored); }, std::move(done));
}

void RealtimeDatabase::RunTransaction(const DbPath& node, Query<Value, const Value&> decide, Answered<Value> done) {
    const auto self = shared_from_this();
    // Shared by the attempts: each one overwrites it, so the answer carries the value of the last
    // attempt.
    const auto written = std::make_shared<Value>();
    const auto read = [self, node](Answered<Snapshot> answered) {
        if (std::optional<Snapshot> found = self->TakeFound(node)) return answered(std::move(*found));
        self->Get(node, answered);
    };
    const auto commit = [self, decide, written](const Snapshot& seen, Answered<bool> answered) {
        // A function whose owner has gone answers null, which would remove the node.
        if (!decide.IsAlive()) return answered(Status::Cancelled());
        *written = decide(seen.value);
        // The revision makes two writers count properly: if both read 4 and the other commits 5
        // first, this commit does not hold, and the next attempt decides from 5 and writes 6.
        self->Commit(seen.path, *written, seen.revision, answered);
    };
    Transactions::Run<Snapshot>(read, commit, Unowned([done, written](const Status& status) {
                                    done(status.Ok() ? Result<Value>(*written) : Result<Value>(status));
                                }));
}
