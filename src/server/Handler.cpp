/*
 * Carries one request of a session through its permission checks to the store and shapes the
 * result as the answer's value. RuleChecks binds the rules to a session as a set of callbacks, and
 * Perform runs the read check itself but hands the write judges to the store inside the write. A
 * request becomes a store write through WriteOf and its result becomes a reply through Answer,
 * while anything else is read and converted. Nothing is kept between calls except two constant
 * paths, so the state lives in the store and in the checks passed in.
 */
#include "server/Handler.h"

#include "services/realtime/TreeStorage.h"
#include "services/rules/Rules.h"
#include "services/rules/WireNames.h"

namespace {

// Lets a rule check read through the store itself. It keeps a reference, so the store must outlive
// it; the callers here make one on the stack for a single check.
class StoreReaderOf final : public StoreReader {
public:
    explicit StoreReaderOf(Store& store) : store(store) {}
    Document ReadDocument(const DbPath& document) override { return store.GetDocument(document); }
    Value ReadNode(const DbPath& node) override { return store.GetNode(node).value; }

private:
    Store& store;
};

// Enough of an install's hashed credential to tell one player's devices apart.
constexpr size_t kDeviceLength = 16;

// The added slash makes the prefix end at a whole path segment: "a/12" is not within "a/1", but
// "a/1/x" is. A path of depth 0 contains every path.
bool IsWithin(const DbPath& inner, const DbPath& outer) {
    return inner == outer || outer.Depth() == 0 || inner.Text().starts_with(outer.Text() + '/');
}

}

// The returned callbacks copy the session's account and install but hold the store by reference,
// so they may outlive the session record, not the store.
SessionChecks RuleChecks(const SessionRecord& session, Store& store) {
    const RuleSession rules{
        .account = session.account,
        .mayUse = [&store,
                   install = session.install](const std::string& account) { return store.IsGranted(account, install); },
        // The starter players' saves, which every game may read.
        .mayRead = [&store](const std::string& account) { return store.IsGranted(account, kWorldInstall); },
        .device = session.install.substr(0, kDeviceLength),
    };
    // The copy for the second read check keeps the account and device, but both questions that
    // would go to the store throw NeedsStore instead. A rule that never asks them is decided from
    // the reader alone.
    RuleSession here = rules;
    here.mayUse = [](const std::string&) -> bool { throw NeedsStore(); };
    here.mayRead = here.mayUse;
    return {
        [rules](const DbPath& path, bool isDocument, StoreReader& reader) {
            Rules::CheckRead(rules, path, isDocument, reader);
        },
        [here](const DbPath& path, bool isDocument, StoreReader& reader) {
            Rules::CheckRead(here, path, isDocument, reader);
        },
        [rules](const DocumentChange& change, StoreReader& reader) {
            Rules::CheckDocumentWrite(rules, change, reader);
        },
        [rules](const std::vector<NodeChange>& changes, StoreReader& reader) {
            Rules::CheckNodeWrites(rules, changes, reader);
        },
        true,
    };
}

namespace Handler {

// Only the exact root paths are refused, so a path below either one passes. Perform does not call
// this; its caller must.
void RefuseWholeRoots(const Request& request) {
    static const DbPath kTeamIndex(WireNames::kTeams);
    static const DbPath kTeamDocuments(
        WireNames::PathOf({WireNames::kTeamData, WireNames::kTeams, WireNames::kTeamsFolder}));
    const bool isIndex = (request.op == Op::GetNode || request.op == Op::ListenNode) && request.path == kTeamIndex;
    const bool isTeams =
        (request.op == Op::GetCollection || request.op == Op::ListenCollection) && request.path == kTeamDocuments;
    if (isIndex || isTeams)
        throw RuleRefusal("refused: the teams are read one at a time, and searched fifty at a time");
}

// Makes no permission check of its own, so the caller must have judged the path first. Get and
// listen operations share a case and give the same form.
Value Read(Store& store, Op listen, const DbPath& path) {
    switch (listen) {
    case Op::GetDocument:
    case Op::ListenDocument: return Wire::DocumentValue(store.GetDocument(path));
    case Op::GetCollection:
    case Op::ListenCollection: {
        ValueList documents;
        for (const Document& document : store.GetCollection(path)) {
            Value form = Wire::DocumentValue(document);
            form.AsMap()["id"] = document.path.Key();
            documents.push_back(std::move(form));
        }
        return documents;
    }
    default: return Wire::SnapshotValue(store.GetNode(path));
    }
}

Value Perform(Store& store, const SessionChecks& checks, const Request& request, const std::string& tag) {
    const bool isDocument = request.op == Op::GetDocument || request.op == Op::GetCollection ||
                            request.op == Op::CommitDocument || request.op == Op::ListenDocument ||
                            request.op == Op::ListenCollection;
    // Reads are whatever is not listed here. A new write operation must be added both here and in
    // WriteOf, or it would be judged and answered as a read.
    const bool isRead = request.op != Op::CommitDocument && request.op != Op::UpdateChildren &&
                        request.op != Op::CommitNode && request.op != Op::IncrementNode;
    if (isRead && checks.read && !isDocument) {
        // The node and what its rule reads, in one statement.
        const Snapshot node =
            store.GetNode(request.path, [&](StoreReader& reader) { checks.read(request.path, isDocument, reader); });
        switch (request.op) {
        case Op::FindByPrefix:
            return Wire::ChildrenValue(TreeStorage::WithPrefix(node, request.field, request.prefix, request.count));
        case Op::GetLast: return Wire::ChildrenValue(TreeStorage::LastChildren(node, request.count));
        default: return Wire::SnapshotValue(node);
        }
    }
    // Only document and collection reads get this far, as node reads under a check have already
    // returned. A refusal is thrown before anything is fetched for the answer.
    if (isRead && checks.read) {
        StoreReaderOf reader(store);
        checks.read(request.path, isDocument, reader);
    }
    if (std::optional<StoreWrite> write = WriteOf(checks, request, tag))
        return Answer(store, checks, request, store.Write(std::move(*write)));
    // The two searches arrive here only when the session has no read check.
    switch (request.op) {
    case Op::FindByPrefix:
        return Wire::ChildrenValue(
            TreeStorage::WithPrefix(store.GetNode(request.path), request.field, request.prefix, request.count));
    case Op::GetLast: return Wire::ChildrenValue(TreeStorage::LastChildren(store.GetNode(request.path), request.count));
    default: return Read(store, request.op, request.path);
    }
}

std::optional<StoreWrite> WriteOf(const SessionChecks& checks, const Request& request, const std::string& tag) {
    StoreWrite write{.path = request.path, .documentJudge = checks.document, .nodeJudge = checks.node, .tag = tag};
    switch (request.op) {
    case Op::CommitDocument:
        write.kind = StoreWrite::Kind::Document;
        write.document = request.write;
        write.revision = request.revision;
        return write;
    case Op::UpdateChildren:
        write.kind = StoreWrite::Kind::Children;
        write.children = request.children;
        return write;
    case Op::CommitNode:
        write.kind = StoreWrite::Kind::Node;
        write.value = request.value;
        write.revision = request.revision;
        return write;
    // An increment carries only its path, judges and tag; the new value comes back in the store's
    // result.
    case Op::IncrementNode: write.kind = StoreWrite::Kind::Increment; return write;
    default: return std::nullopt;
    }
}

// Must stay true for exactly the case in which Answer calls the read check.
bool AnswerReads(const Request& request, const StoreWritten& written) {
    return request.op == Op::CommitNode && !written.held;
}

Value Answer(Store& store, const SessionChecks& checks, const Request& request, const StoreWritten& written) {
    switch (request.op) {
    case Op::CommitDocument: return ValueMap{{"held", written.held}};
    case Op::CommitNode: {
        if (written.held) return ValueMap{{"held", true}};
        // What the commit found instead, so that a transaction tries again without reading first; only to a caller
        // who may read it: a commit is no way round the rules of reading.
        try {
            StoreReaderOf reader(store);
            // A refused read does not fail the request: the caller still learns that the commit
            // did not hold, only without the found value. Any other exception passes through.
            if (checks.read) checks.read(request.path, false, reader);
        } catch (const RuleRefusal&) {
            return ValueMap{{"held", false}};
        }
        return ValueMap{{"held", false}, {"found", Wire::SnapshotValue(written.found)}};
    }
    case Op::IncrementNode: return ValueMap{{"value", written.value}};
    default: return ValueMap();
    }
}

// Documents and nodes are matched apart by kind, so equal paths in the two databases never wake
// each other's listeners.
bool Touches(Op listen, const DbPath& path, char kind, const DbPath& changed) {
    switch (listen) {
    case Op::ListenDocument: return kind == 'd' && changed == path;
    // Only documents directly in the collection count; one nested deeper has another parent.
    case Op::ListenCollection: return kind == 'd' && changed.Parent() == path;
    // Both directions matter: a listener at "a/b" hears a change at "a/b/c", which alters part of
    // its value, and one at "a", which may replace all of it. A change at "a/c" does not reach it.
    case Op::ListenNode: return kind == 'r' && (IsWithin(changed, path) || IsWithin(path, changed));
    default: return false;
    }
}

}
