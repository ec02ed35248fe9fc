// What a write would change, as the rules see it: each place with its value before and after, judged inside the
// write's own transaction, so that what the rules read is what the write replaces.
#pragma once

#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"

#include <functional>

// A place of the realtime tree that a write replaces whole. Null stands for absent.
struct NodeChange {
    DbPath path;
    Value before;
    Value after;
    // Whether the write holds only against the value it read (a transaction's), rather than whatever stands there.
    bool conditional = false;
};

struct DocumentChange {
    DbPath path;
    Document before;
    // No value when the write deletes the document.
    std::optional<ValueMap> after;
};

// Reads either database as the write's transaction sees it.
class StoreReader {
public:
    virtual ~StoreReader() = default;
    virtual Document ReadDocument(const DbPath& document) = 0;
    virtual Value ReadNode(const DbPath& node) = 0;
    // The document as ReadDocument finds it, held by the reader for as long as it lives, where it holds what it read:
    // the rules read a team's document for every delivery of its chat, and need not copy it each time.
    virtual const Document* Held(const DbPath& document) { return nullptr; }
    // Who raised the counter `counter` to `number`, where the store remembers it (the server does): that place of a
    // cup group, or that message number of a team's chat, is theirs.
    virtual std::optional<std::string> DrawerOf(const std::string& counter, int64_t number) { return std::nullopt; }
    // Remembers, with the write, that `account` drew `number`.
    virtual void NoteDrawer(const std::string& counter, int64_t number, const std::string& account) {}
    // As NoteDrawer, and the write is refused as `refusal` says when another write took that number of the counter
    // first, on this server or another, however close together they came: for what two writes at once must not both
    // find free (a player joining two teams at the same moment). The store itself decides it, by a unique row.
    virtual void ClaimDrawer(const std::string& counter, int64_t number, const std::string& account,
                             const std::string& refusal) {
        NoteDrawer(counter, number, account);
    }
    // As NoteDrawer, and forgets the counter's lower numbers: for a counter of which only the last number is ever
    // asked for (how far a player's figure has come), so that it keeps one row however far it climbs.
    virtual void NoteLastDrawer(const std::string& counter, int64_t number, const std::string& account) {
        NoteDrawer(counter, number, account);
    }
    // Whether the store remembers drawers at all: a store that does not leaves each place to the older checks.
    virtual bool RemembersDrawers() const { return false; }
    // The highest number drawn of `counter` that the store remembers.
    virtual std::optional<int64_t> LastDrawn(const std::string& counter) { return std::nullopt; }
    // Every number drawn of `counter` that the store remembers, lowest first: for a counter of few numbers, such as
    // the requests of one player that one mate helped.
    virtual std::vector<int64_t> NumbersDrawn(const std::string& counter) { return {}; }
};

// Each throws a RuleRefusal to refuse the write, which then changes nothing.
using NodeJudge = std::function<void(const std::vector<NodeChange>&, StoreReader&)>;
using DocumentJudge = std::function<void(const DocumentChange&, StoreReader&)>;

struct RuleRefusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};
