/*
 * Keeps the tree in an SQLite table with one row for each leaf, its path and its JSON. A read
 * gathers the rows at and below a node and builds a snapshot from them. A write runs in a
 * transaction, is judged first where the handle has rules, replaces the rows, and then notes the
 * write for the watchers. The game's handle and the jobs' handle share one TreeFile, so a write
 * through either reaches the listeners of both, while the rules belong to the handle alone.
 */
#include "services/realtime/TreeStorage.h"

#include "services/database/ServiceFile.h"
#include "services/database/Watchers.h"
#include "services/rules/EmbeddedRules.h"

namespace {

const DataFolder::Entry& kRealtimeFile = DataFolder::Declare({
    .path = "services/realtime.db",
    .kind = DataFolder::Kind::Store,
    .holds = "the embedded realtime database: teams, chat, requests, boards and the robots' world",
    .writer = "the embedded services, and their timed jobs",
    .maxBytes = int64_t{256} << 20,
    .missing = "begun anew: the jobs make the starter world again, and the player's team and boards are empty",
    .damaged = "set aside and begun anew, as when missing",
    .unwritable = "every write of teams, chat and boards fails, as a server that refuses it; the game plays on",
    .companions = "the store opens from its file, without the writes its log held",
});

// Maps have no rows of their own: {"level": 3, "name": "Ann"} becomes two rows, whose paths end in
// /level and /name. An empty map leaves no row, which is why it reads back as absent.
constexpr const char* kLeafSchema = "CREATE TABLE IF NOT EXISTS leaves (path TEXT PRIMARY KEY, json TEXT NOT NULL)";

// The values for the three question marks of a subtree's query, in their order: the node, then the
// open range below it. "0" is the byte after "/", so for teams/7 the range runs from teams/7/ to
// teams/70: teams/7/name lies inside, while teams/70 and teams/7-a do not.
std::vector<SqlValue> SubtreeBounds(const DbPath& node) {
    const TreeStorage::Bounds bounds = TreeStorage::SubtreeBounds(node);
    return {bounds.node, bounds.below, bounds.beyond};
}

// The file and its listeners, which the game's handle and the jobs' handle share.
struct TreeFile {
    explicit TreeFile(std::string path)
        : file(kRealtimeFile, std::move(path), {kLeafSchema, EmbeddedRules::kDrawerSchema}) {}

    // Judges nothing. A node without rows gives a null value that still has a revision, so a
    // commit can ask that the node be absent still. Throws when a stored JSON text does not parse.
    Snapshot Read(const DbPath& node) {
        std::vector<TreeStorage::Leaf> leaves;
        for (const SqlRow& row : file->Run("SELECT path, json FROM leaves WHERE path = ? OR (path > ? AND path < ?)",
                                           SubtreeBounds(node))) {
            leaves.push_back({row.Text(0), row.Text(1)});
        }
        return TreeStorage::TreeOf(node, leaves);
    }

    ServiceFile file;
    std::shared_ptr<Watchers> watchers = std::make_shared<Watchers>(Service::Realtime);
};

class SqliteRealtime final : public RealtimeDatabase {
public:
    // Without rules, nothing is judged: the jobs' handle.
    SqliteRealtime(std::shared_ptr<TreeFile> shared, std::shared_ptr<EmbeddedRules> rules)
        : shared(std::move(shared)), rules(std::move(rules)) {}

    void Get(const DbPath& node, Answered<Snapshot> done) override {
        ServiceLink::Call(Service::Realtime, done, [self = Self(), node] { return self->Read(node); });
    }

    void FindByPrefix(const DbPath& node, std::string field, std::string prefix, int limit,
                      Answered<std::vector<Snapshot>> done) override {
        ServiceLink::Call(Service::Realtime, done, [self = Self(), node, field, prefix, limit] {
            return TreeStorage::WithPrefix(self->Read(node), field, prefix, limit);
        });
    }

    void GetLast(const DbPath& node, int count, Answered<std::vector<Snapshot>> done) override {
        ServiceLink::Call(Service::Realtime, done,
                          [self = Self(), node, count] { return TreeStorage::LastChildren(self->Read(node), count); });
    }

    void UpdateChildren(const DbPath& node, ValueMap children, Finished done) override {
        ServiceLink::Call(Service::Realtime, done, [self = Self(), node, children] {
            TreeStorage::RefuseOverlaps(node, children);
            self->Change([&] {
                // All the changes are judged together, each against what is stored before the
                // first Replace, so that no child is judged by a tree that is already half
                // changed.
                if (self->rules) {
                    std::vector<NodeChange> changes;
                    for (const auto& [key, value] : children)
                        changes.push_back({node.Below(key), self->shared->Read(node.Below(key)).value, value});
                    self->rules->CheckNodeWrites(changes);
                }
                for (const auto& [key, value] : children) self->Replace(node.Below(key), value);
            });
            return Status();
        });
    }

    void Commit(const DbPath& node, Value value, std::optional<std::string> revision, Answered<bool> done) override {
        ServiceLink::Call(Service::Realtime, done, [self = Self(), node, value, revision] {
            bool held = false;
            self->Change([&] {
                // Read inside the transaction, so that the revision compared and the value judged
                // are those that Replace then overwrites.
                const Snapshot stored = self->shared->Read(node);
                held = !revision || *revision == stored.revision;
                if (!held) return;
                if (self->rules) self->rules->CheckNodeWrites({{node, stored.value, value, revision.has_value()}});
                self->Replace(node, value);
            });
            return held;
        });
    }

    // Each delivery is judged again, so that a player who may no longer read there hears no more.
    Subscription Listen(const DbPath& node, Answered<Snapshot> listener) override {
        return shared->watchers->Add(listener, [self = Self(), node] { return self->Read(node); });
    }

    // Public for SqliteRealtimeForJobs, which makes a second handle on the same file and watchers.
    const std::shared_ptr<TreeFile> shared;

private:
    // Captured by the work given to ServiceLink and by the listeners' reads, so that the handle
    // and its file last as long as they do.
    std::shared_ptr<SqliteRealtime> Self() { return std::static_pointer_cast<SqliteRealtime>(shared_from_this()); }

    Snapshot Read(const DbPath& node) {
        if (rules) rules->CheckRead(node, false);
        return shared->Read(node);
    }

    void Change(const std::function<void()>& work) {
        shared->file->Transaction(work);
        // After the transaction and not within it, so that what the watchers read next is the
        // finished write.
        shared->watchers->NoteWrite();
    }

    // Swaps all that is stored at and below the node for the value's leaves; null or an empty map
    // only deletes. Call it within Change, since the deletes and inserts make sense only together.
    void Replace(const DbPath& node, const Value& value) {
        if (node.Depth() == 0) throw std::runtime_error("invalid path");
        shared->file->Run("DELETE FROM leaves WHERE path = ? OR (path > ? AND path < ?)", SubtreeBounds(node));
        const std::vector<TreeStorage::Leaf> leaves = TreeStorage::LeavesOf(node, value);
        for (const TreeStorage::Leaf& leaf : leaves)
            shared->file->Run("INSERT INTO leaves VALUES (?, ?)", {leaf.path, leaf.json});
        if (leaves.empty()) return;
        // A node is either a leaf or a map, so a leaf above the new ones has to go: if teams/7
        // held 5, writing teams/7/name makes it a map and its own row is deleted. A removal has
        // returned before this and leaves the leaves above alone.
        for (DbPath above = node.Parent(); above.Depth() > 0; above = above.Parent()) {
            shared->file->Run("DELETE FROM leaves WHERE path = ?", {above.Text()});
        }
    }

    std::shared_ptr<EmbeddedRules> rules;
};

}

std::shared_ptr<RealtimeDatabase> MakeSqliteRealtime(std::string file, std::shared_ptr<EmbeddedRules> rules) {
    const auto shared = std::make_shared<TreeFile>(std::move(file));
    if (rules) {
        // The rules are given only weak pointers to the file, as they may be held elsewhere and
        // would otherwise keep it open. Once it is gone, they get an empty handle here and a null
        // value from readNode.
        rules->nodeDrawers = EmbeddedRules::DrawersIn([weak = std::weak_ptr(shared)]() -> ServiceFile::Held {
            const auto shared = weak.lock();
            return shared ? shared->file.operator->() : ServiceFile::Held();
        });
        rules->readNode = [weak = std::weak_ptr(shared)](const DbPath& node) {
            const auto shared = weak.lock();
            // The file's own Read and not the handle's, which would have the rules judge their own
            // reading.
            return shared ? shared->Read(node).value : Value();
        };
    }
    return std::make_shared<SqliteRealtime>(shared, std::move(rules));
}

std::shared_ptr<RealtimeDatabase> SqliteRealtimeForJobs(const std::shared_ptr<RealtimeDatabase>& judged) {
    // A null `judged` or another kind of database makes the cast null, and the caller gets no
    // handle.
    const auto* embedded = dynamic_cast<const SqliteRealtime*>(judged.get());
    if (!embedded) return nullptr;
    return std::make_shared<SqliteRealtime>(embedded->shared, nullptr);
}
