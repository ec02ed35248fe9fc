#include "services/realtime/TreeStorage.h"

#include "services/database/ServiceFile.h"
#include "services/database/Watchers.h"

namespace {

constexpr const char* kLeafSchema = "CREATE TABLE IF NOT EXISTS leaves (path TEXT PRIMARY KEY, json TEXT NOT NULL)";

std::vector<SqlValue> SubtreeBounds(const DbPath& node) {
    const TreeStorage::Bounds bounds = TreeStorage::SubtreeBounds(node);
    return {bounds.node, bounds.below, bounds.beyond};
}

class SqliteRealtime final : public RealtimeDatabase {
public:
    explicit SqliteRealtime(std::string path) : file(std::move(path), {kLeafSchema}) {}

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
                for (const auto& [key, value] : children) self->Replace(node.Below(key), value);
            });
            return Status();
        });
    }

    void Commit(const DbPath& node, Value value, std::optional<std::string> revision, Answered<bool> done) override {
        ServiceLink::Call(Service::Realtime, done, [self = Self(), node, value, revision] {
            bool held = false;
            self->Change([&] {
                held = !revision || *revision == self->Read(node).revision;
                if (held) self->Replace(node, value);
            });
            return held;
        });
    }

    Subscription Listen(const DbPath& node, Answered<Snapshot> listener) override {
        return watchers->Add(listener, [self = Self(), node] { return self->Read(node); });
    }

private:
    std::shared_ptr<SqliteRealtime> Self() { return std::static_pointer_cast<SqliteRealtime>(shared_from_this()); }

    Snapshot Read(const DbPath& node) {
        std::vector<TreeStorage::Leaf> leaves;
        for (const SqlRow& row : file->Run("SELECT path, json FROM leaves WHERE path = ? OR (path > ? AND path < ?)",
                                           SubtreeBounds(node))) {
            leaves.push_back({row.Text(0), row.Text(1)});
        }
        return TreeStorage::TreeOf(node, leaves);
    }

    void Change(const std::function<void()>& work) {
        file->Transaction(work);
        watchers->NoteWrite();
    }

    void Replace(const DbPath& node, const Value& value) {
        if (node.Depth() == 0) throw std::runtime_error("invalid path");
        file->Run("DELETE FROM leaves WHERE path = ? OR (path > ? AND path < ?)", SubtreeBounds(node));
        const std::vector<TreeStorage::Leaf> leaves = TreeStorage::LeavesOf(node, value);
        for (const TreeStorage::Leaf& leaf : leaves)
            file->Run("INSERT INTO leaves VALUES (?, ?)", {leaf.path, leaf.json});
        if (leaves.empty()) return;
        for (DbPath above = node.Parent(); above.Depth() > 0; above = above.Parent()) {
            file->Run("DELETE FROM leaves WHERE path = ?", {above.Text()});
        }
    }

    ServiceFile file;
    std::shared_ptr<Watchers> watchers = std::make_shared<Watchers>(Service::Realtime);
};

}

std::shared_ptr<RealtimeDatabase> MakeSqliteRealtime(std::string file) {
    return std::make_shared<SqliteRealtime>(std::move(file));
}
