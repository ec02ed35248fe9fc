// A hosted tree of values. Null stands for "absent", and a map with no children is absent too; the empty text is a
// value. An implementation supplies the virtual functions, and must pass the contract in tests/services.
#pragma once

#include "engine/core/Value.h"
#include "services/core/Result.h"
#include "services/database/DbPath.h"
#include "services/database/Subscription.h"

struct Snapshot {
    DbPath path;
    // Maps are in key order: whole numbers first, by size, then the other keys.
    Value value;
    // Opaque; it differs whenever the value does.
    std::string revision;

    bool Exists() const { return !value.IsNull(); }
    std::string Key() const { return path.Key(); }
    std::string JsonText() const;
    std::vector<Snapshot> Children() const;

    bool operator==(const Snapshot&) const = default;
};

class RealtimeDatabase : public std::enable_shared_from_this<RealtimeDatabase> {
public:
    virtual ~RealtimeDatabase() = default;

    virtual void Get(const DbPath& node, Answered<Snapshot> done) = 0;
    // The first `limit` children whose text `field` lies from `prefix` to `prefix` followed by U+F8FF, in the order
    // of that text (of its UTF-8 bytes). Case counts.
    virtual void FindByPrefix(const DbPath& node, std::string field, std::string prefix, int limit,
                              Answered<std::vector<Snapshot>> done) = 0;
    // The last `count` children, in key order.
    virtual void GetLast(const DbPath& node, int count, Answered<std::vector<Snapshot>> done) = 0;
    // Replaces each listed child whole, all or none. A key may be a path, but none may lie within another.
    virtual void UpdateChildren(const DbPath& node, ValueMap children, Finished done) = 0;
    // With a revision, writes only if the node still has it, and answers whether it had.
    virtual void Commit(const DbPath& node, Value value, std::optional<std::string> revision, Answered<bool> done) = 0;
    // A first snapshot, then each committed change, this device's own included; never a transaction's attempts.
    virtual Subscription Listen(const DbPath& node, Answered<Snapshot> listener) = 0;

    void Remove(const DbPath& node, Finished done = {});
    // What the last commit of this node that did not hold found there instead, once, where the database tells: a
    // transaction then tries again without reading first.
    virtual std::optional<Snapshot> TakeFound(const DbPath&) { return std::nullopt; }
    // `decide` turns the stored value into the new one. It runs again after a conflict, so it must change nothing
    // itself. Answers with what was written.
    void RunTransaction(const DbPath& node, Query<Value, const Value&> decide, Answered<Value> done = {});
    // The transaction of a counter, Raised, which a database may run where the value is kept: its writers then never
    // meet to try again. Answers with what was written.
    virtual void Increment(const DbPath& node, Answered<Value> done);
    // A whole number one higher; what is absent or not a whole number counts as 0.
    static Value Raised(const Value& stored);
};

class EmbeddedRules;
// The embedded tree, in a file of the data folder. With `rules`, every request is judged by them.
std::shared_ptr<RealtimeDatabase> MakeSqliteRealtime(std::string file, std::shared_ptr<EmbeddedRules> rules = {});
// The handle of the jobs on the same file as `judged` (made by MakeSqliteRealtime), whose listeners hear its writes;
// nothing it does is judged. None for another kind of database.
std::shared_ptr<RealtimeDatabase> SqliteRealtimeForJobs(const std::shared_ptr<RealtimeDatabase>& judged);

class RemoteLink;
std::shared_ptr<RealtimeDatabase> MakeRemoteRealtime(std::shared_ptr<RemoteLink> link);
