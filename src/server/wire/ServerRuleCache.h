// What the rules read to judge deliveries, kept on each shard's thread, and the readers that fill it and judge
// from it.
#pragma once

#include "server/Handler.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>

namespace ServerWire {

bool IsWithin(const DbPath& inner, const DbPath& outer);

// Reads each place once, for the checks of one delivery to many listeners.
class CachingReader final : public StoreReader {
public:
    CachingReader() = default;
    explicit CachingReader(Store& store) : store(&store) {}
    Document ReadDocument(const DbPath& document) override { return *Held(document); }
    const Document* Held(const DbPath& document) override {
        const auto found = documents.find(document.Text());
        if (found != documents.end()) return &found->second;
        return &documents.emplace(document.Text(), store->GetDocument(document)).first->second;
    }
    Value ReadNode(const DbPath& node) override {
        const auto found = nodes.find(node.Text());
        if (found != nodes.end()) return found->second;
        return nodes.emplace(node.Text(), store->GetNode(node).value).first->second;
    }

    std::map<std::string, Document> documents;
    std::map<std::string, Value> nodes;

private:
    Store* store = nullptr;
};

// What the rules read to judge deliveries (the team documents, above all), kept on a shard's thread for as long as
// the change log says it has not changed: every write is in the log, and a place it changed is forgotten before any
// delivery that comes after it in the log is judged. So a member who left hears nothing after the change that
// removed them, as if each delivery read the store, and the deliveries of a busy team need no read at all.
class RuleCache {
public:
    const Document* FindDocument(const std::string& path) const {
        const auto found = documents.find(path);
        return found == documents.end() ? nullptr : &found->second;
    }
    const Value* FindNode(const std::string& path) const {
        const auto found = nodes.find(path);
        return found == nodes.end() ? nullptr : &found->second;
    }

    // A read for the cache starts: what it finds is kept only where no change is heard meanwhile.
    uint64_t StartFill();
    void Heard(const StoreChange& change);
    void Fill(uint64_t since, const CachingReader& read);
    // Forgets everything, and what the fills under way will find too.
    void Clear();
    // A fill that found nothing, since the store was away.
    void Abandon(uint64_t since);

private:
    static constexpr size_t kMostKept = 20'000;
    struct Change {
        uint64_t serial;
        bool isDocument;
        DbPath path;
    };
    uint64_t serial = 0;
    uint64_t clearedAt = 0;
    std::multiset<uint64_t> fills;
    std::deque<Change> recent;
    std::map<std::string, Document> documents;
    std::map<std::string, Value> nodes;
};

// Judges from the shard's cache alone; a place it does not hold sends the judging to the database threads.
class CacheReader final : public StoreReader {
public:
    explicit CacheReader(const RuleCache& cache) : cache(cache) {}
    Document ReadDocument(const DbPath& document) override { return *Held(document); }
    const Document* Held(const DbPath& document) override {
        if (const Document* found = cache.FindDocument(document.Text())) return found;
        throw NeedsStore();
    }
    Value ReadNode(const DbPath& node) override {
        if (const Value* found = cache.FindNode(node.Text())) return *found;
        throw NeedsStore();
    }

private:
    const RuleCache& cache;
};

}
