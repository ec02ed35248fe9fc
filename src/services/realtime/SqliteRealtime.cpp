// The tree is stored as its leaves, each under its whole path, so that a subtree is one range of the index.
#include "services/realtime/RealtimeDatabase.h"

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/storage/Hash.h"
#include "services/database/ServiceFile.h"
#include "services/database/Watchers.h"

namespace {

// U+F8FF, in UTF-8: the end of a prefix's range.
constexpr const char* kLastPrefixLetter = "\xEF\xA3\xBF";

constexpr const char* kLeafSchema = "CREATE TABLE IF NOT EXISTS leaves (path TEXT PRIMARY KEY, json TEXT NOT NULL)";

// The node itself and the range of all below it: '0' is the character after '/'.
std::vector<SqlValue> SubtreeBounds(const DbPath& node) {
    if (!node.IsValid()) throw std::runtime_error("invalid path");
    return {node.Text(), node.Text() + '/', node.Text() + '0'};
}

auto KeyRank(const std::string& key) {
    const std::optional<int64_t> number = Strings::ParseInt64(key);
    const bool isNumber = number && std::to_string(*number) == key;
    return std::tuple(!isNumber, isNumber ? *number : 0, key);
}

void SortByKey(Value& tree) {
    if (!tree.IsMap()) return;
    std::vector<std::string> keys = tree.AsMap().Keys();
    std::ranges::sort(keys, {}, KeyRank);
    ValueMap sorted;
    for (const std::string& key : keys) SortByKey(sorted[key] = std::move(tree.AsMap().at(key)));
    tree = std::move(sorted);
}

void PlantLeaf(Value& tree, std::string_view relativePath, Value leaf) {
    Value* place = &tree;
    for (const std::string& key : Strings::Words(relativePath, "/")) {
        if (!place->IsMap()) *place = ValueMap();
        place = &place->AsMap()[key];
    }
    *place = std::move(leaf);
}

// One listed child inside another would make the outcome depend on their order.
void RefuseOverlaps(const DbPath& node, const ValueMap& children) {
    std::vector<std::string> places;
    for (const auto& [key, value] : children) {
        const DbPath place = node.Below(key);
        if (!place.IsValid()) throw std::runtime_error("invalid key");
        places.push_back(place.Text() + '/');
    }
    std::ranges::sort(places);
    for (size_t index = 1; index < places.size(); ++index) {
        if (places[index].starts_with(places[index - 1])) throw std::runtime_error("the children overlap");
    }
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
            // A range, as a server's index would answer it: texts that go on past the last private-use letter of
            // the first plane, such as an emoji, fall outside.
            const std::string last = prefix + kLastPrefixLetter;
            std::vector<Snapshot> found = self->Read(node).Children();
            std::erase_if(found, [&](const Snapshot& child) {
                const Value& text = child.value.Member(field);
                return !text.IsText() || text.AsText() < prefix || text.AsText() > last;
            });
            std::ranges::stable_sort(found, {},
                                     [&](const Snapshot& child) { return child.value.Member(field).AsText(); });
            found.resize(std::clamp(limit, 0, int(found.size())));
            return found;
        });
    }

    void GetLast(const DbPath& node, int count, Answered<std::vector<Snapshot>> done) override {
        ServiceLink::Call(Service::Realtime, done, [self = Self(), node, count] {
            const std::vector<Snapshot> all = self->Read(node).Children();
            return std::vector(all.end() - std::clamp(count, 0, int(all.size())), all.end());
        });
    }

    void UpdateChildren(const DbPath& node, ValueMap children, Finished done) override {
        ServiceLink::Call(Service::Realtime, done, [self = Self(), node, children] {
            RefuseOverlaps(node, children);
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
        Value tree;
        for (const SqlRow& row : file->Run("SELECT path, json FROM leaves WHERE path = ? OR (path > ? AND path < ?)",
                                           SubtreeBounds(node))) {
            PlantLeaf(tree, row.Text(0).substr(node.Text().size()), Json::Parse(row.Text(1)).value());
        }
        SortByKey(tree);
        return {node, tree, Sha256(Json::Print(tree))};
    }

    void Change(const std::function<void()>& work) {
        file->Transaction(work);
        watchers->NoteWrite();
    }

    void Replace(const DbPath& node, const Value& value) {
        if (node.Depth() == 0) throw std::runtime_error("invalid path");
        file->Run("DELETE FROM leaves WHERE path = ? OR (path > ? AND path < ?)", SubtreeBounds(node));
        if (InsertLeaves(node, value) == 0) return;
        for (DbPath above = node.Parent(); above.Depth() > 0; above = above.Parent()) {
            file->Run("DELETE FROM leaves WHERE path = ?", {above.Text()});
        }
    }

    int InsertLeaves(const DbPath& node, const Value& value) {
        if (!node.IsValid()) throw std::runtime_error("invalid key");
        if (value.IsNull()) return 0;
        if (!value.IsMap()) {
            file->Run("INSERT INTO leaves VALUES (?, ?)", {node.Text(), Json::Print(value)});
            return 1;
        }
        int count = 0;
        for (const auto& [key, child] : value.AsMap()) count += InsertLeaves(node.Child(key), child);
        return count;
    }

    ServiceFile file;
    std::shared_ptr<Watchers> watchers = std::make_shared<Watchers>(Service::Realtime);
};

}

std::shared_ptr<RealtimeDatabase> MakeSqliteRealtime(std::string file) {
    return std::make_shared<SqliteRealtime>(std::move(file));
}
