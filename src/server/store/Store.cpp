#include "server/store/Store.h"

#include "services/documents/DocumentStorage.h"
#include "services/realtime/TreeStorage.h"

#include <map>

namespace {

const char* const kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS documents (collection TEXT COLLATE "C", id TEXT COLLATE "C", body TEXT NOT NULL,
                                             PRIMARY KEY (collection, id)))",
    R"(CREATE TABLE IF NOT EXISTS leaves (path TEXT COLLATE "C" PRIMARY KEY, json TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS grants (account TEXT COLLATE "C", install TEXT, PRIMARY KEY (account, install)))",
    R"(CREATE TABLE IF NOT EXISTS sessions (token TEXT PRIMARY KEY, account TEXT NOT NULL, install TEXT NOT NULL,
                                            started TIMESTAMPTZ NOT NULL DEFAULT now()))",
};
// Held while the tables are made, so that two servers starting at once do not both make them.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7312001)";

constexpr std::string_view kBoundAccountPrefix = "Account_";

// Each thread's connection to each store.
thread_local std::map<const Store*, std::unique_ptr<Postgres>> connections;

class TransactionReader final : public StoreReader {
public:
    explicit TransactionReader(Store& store) : store(store) {}
    Document ReadDocument(const DbPath& document) override { return store.GetDocument(document); }
    Value ReadNode(const DbPath& node) override { return store.GetNode(node).value; }

private:
    Store& store;
};

void Notify(Postgres& db, char database, const DbPath& path) {
    db.Run("SELECT pg_notify($1, $2)", {kChangeChannel, database + path.Text()});
}

void LockDocument(Postgres& db, const DbPath& document) {
    db.Run("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", {"d" + document.Text()});
}

// A write below a first segment holds that segment shared and its first two segments alone; a write of a whole first
// segment holds it alone. Locks are always taken in one order (first segments, then pairs, each by text), so two
// writes never wait for each other in a circle.
void LockPlaces(Postgres& db, const std::vector<DbPath>& places) {
    std::map<std::string, bool> tops;  // segment -> alone
    std::map<std::string, bool> pairs; // always alone
    for (const DbPath& place : places) {
        const std::vector<std::string> segments = [&] {
            std::vector<std::string> found;
            for (DbPath at = place; at.Depth() > 0; at = at.Parent()) found.insert(found.begin(), at.Key());
            return found;
        }();
        if (segments.empty()) throw std::runtime_error("invalid path");
        if (segments.size() == 1) {
            tops[segments[0]] = true;
        } else {
            tops.try_emplace(segments[0], false);
            pairs[segments[0] + "/" + segments[1]] = true;
        }
    }
    for (const auto& [top, alone] : tops) {
        db.Run(alone ? "SELECT pg_advisory_xact_lock(hashtextextended($1, 1))"
                     : "SELECT pg_advisory_xact_lock_shared(hashtextextended($1, 1))",
               {"r" + top});
    }
    for (const auto& [pair, alone] : pairs) {
        db.Run("SELECT pg_advisory_xact_lock(hashtextextended($1, 1))", {"r" + pair});
    }
}

void ReplaceNode(Postgres& db, const DbPath& node, const Value& value) {
    if (node.Depth() == 0) throw std::runtime_error("invalid path");
    const TreeStorage::Bounds bounds = TreeStorage::SubtreeBounds(node);
    db.Run("DELETE FROM leaves WHERE path = $1 OR (path > $2 AND path < $3)",
           {bounds.node, bounds.below, bounds.beyond});
    Notify(db, 'r', node);
    const std::vector<TreeStorage::Leaf> leaves = TreeStorage::LeavesOf(node, value);
    for (const TreeStorage::Leaf& leaf : leaves) {
        db.Run("INSERT INTO leaves VALUES ($1, $2)", {leaf.path, leaf.json});
    }
    if (leaves.empty()) return;
    // A value set inside what was a leaf turns the leaf into a map.
    for (DbPath above = node.Parent(); above.Depth() > 0; above = above.Parent()) {
        db.Run("DELETE FROM leaves WHERE path = $1", {above.Text()});
    }
}

}

Store::Store(std::string connectionText) : connection(std::move(connectionText)) {
    Connection().Transaction([&] {
        Connection().Run(kSchemaLock);
        for (const char* statement : kSchema) Connection().Run(statement);
    });
}

Postgres& Store::Connection() {
    std::unique_ptr<Postgres>& mine = connections[this];
    if (!mine || mine->IsBroken()) {
        mine = nullptr;
        mine = std::make_unique<Postgres>(connection);
    }
    return *mine;
}

Document Store::GetDocument(const DbPath& document) {
    DocumentStorage::CheckPath(document, false);
    const PostgresRows rows = Connection().Run("SELECT body FROM documents WHERE collection = $1 AND id = $2",
                                               {document.Parent().Text(), document.Key()});
    return rows.Count() == 0 ? Document{.path = document} : DocumentStorage::FromBody(document, rows.Text(0, 0));
}

std::vector<Document> Store::GetCollection(const DbPath& collection) {
    DocumentStorage::CheckPath(collection, true);
    const PostgresRows rows =
        Connection().Run("SELECT id, body FROM documents WHERE collection = $1 ORDER BY id", {collection.Text()});
    std::vector<Document> documents;
    for (int row = 0; row < rows.Count(); ++row) {
        documents.push_back(DocumentStorage::FromBody(collection.Child(rows.Text(row, 0)), rows.Text(row, 1)));
    }
    return documents;
}

bool Store::CommitDocument(const DbPath& document, const DocumentWrite& write,
                           const std::optional<std::string>& revision, const DocumentJudge& judge) {
    DocumentStorage::CheckPath(document, false);
    Postgres& db = Connection();
    return db.Transaction([&] {
        LockDocument(db, document);
        const Document stored = GetDocument(document);
        if (revision && *revision != stored.revision) return false;
        if (write.kind == DocumentWrite::Kind::Nothing) return true;
        const bool isDeletion = write.kind == DocumentWrite::Kind::Delete;
        DocumentChange change{document, stored, std::nullopt};
        if (!isDeletion) change.after = DocumentStorage::Merged(stored.fields, write);
        if (judge) {
            TransactionReader reader(*this);
            judge(change, reader);
        }
        if (isDeletion) {
            db.Run("DELETE FROM documents WHERE collection = $1 AND id = $2",
                   {document.Parent().Text(), document.Key()});
        } else {
            db.Run("INSERT INTO documents VALUES ($1, $2, $3) ON CONFLICT (collection, id) DO UPDATE SET body = $3",
                   {document.Parent().Text(), document.Key(), DocumentStorage::BodyOf(*change.after)});
        }
        Notify(db, 'd', document);
        return true;
    });
}

Snapshot Store::GetNode(const DbPath& node) {
    const TreeStorage::Bounds bounds = TreeStorage::SubtreeBounds(node);
    const PostgresRows rows =
        Connection().Run("SELECT path, json FROM leaves WHERE path = $1 OR (path > $2 AND path < $3) ORDER BY path",
                         {bounds.node, bounds.below, bounds.beyond});
    std::vector<TreeStorage::Leaf> leaves;
    for (int row = 0; row < rows.Count(); ++row) leaves.push_back({rows.Text(row, 0), rows.Text(row, 1)});
    return TreeStorage::TreeOf(node, leaves);
}

void Store::UpdateChildren(const DbPath& node, const ValueMap& children, const NodeJudge& judge) {
    TreeStorage::RefuseOverlaps(node, children);
    std::vector<DbPath> places;
    for (const auto& [key, value] : children) places.push_back(node.Below(key));
    if (places.empty()) return;
    Postgres& db = Connection();
    db.Transaction([&] {
        LockPlaces(db, places);
        if (judge) {
            std::vector<NodeChange> changes;
            for (const auto& [key, value] : children)
                changes.push_back({node.Below(key), GetNode(node.Below(key)).value, value});
            TransactionReader reader(*this);
            judge(changes, reader);
        }
        for (const auto& [key, value] : children) {
            ReplaceNode(db, node.Below(key), value);
        }
    });
}

bool Store::CommitNode(const DbPath& node, const Value& value, const std::optional<std::string>& revision,
                       const NodeJudge& judge) {
    Postgres& db = Connection();
    return db.Transaction([&] {
        LockPlaces(db, {node});
        const Snapshot stored = GetNode(node);
        if (revision && *revision != stored.revision) return false;
        if (judge) {
            TransactionReader reader(*this);
            judge({{node, stored.value, value}}, reader);
        }
        ReplaceNode(db, node, value);
        return true;
    });
}

bool Store::Claim(const std::string& account, const std::string& install) {
    Postgres& db = Connection();
    return db.Transaction([&] {
        db.Run("SELECT pg_advisory_xact_lock(hashtextextended($1, 2))", {account});
        const PostgresRows holders = db.Run("SELECT install FROM grants WHERE account = $1", {account});
        for (int row = 0; row < holders.Count(); ++row) {
            if (holders.Text(row, 0) == install) return true;
        }
        if (holders.Count() > 0 || account.starts_with(kBoundAccountPrefix)) return false;
        db.Run("INSERT INTO grants VALUES ($1, $2)", {account, install});
        return true;
    });
}

void Store::Grant(const std::string& account, const std::string& install) {
    Connection().Run("INSERT INTO grants VALUES ($1, $2) ON CONFLICT DO NOTHING", {account, install});
}

bool Store::IsGranted(const std::string& account, const std::string& install) {
    return Connection().Run("SELECT 1 FROM grants WHERE account = $1 AND install = $2", {account, install}).Count() > 0;
}

std::vector<std::string> Store::AccountsOf(const std::string& install, const std::string& prefix) {
    const PostgresRows rows =
        Connection().Run("SELECT account FROM grants WHERE install = $1 AND starts_with(account, $2) ORDER BY account",
                         {install, prefix});
    std::vector<std::string> accounts;
    for (int row = 0; row < rows.Count(); ++row) accounts.push_back(rows.Text(row, 0));
    return accounts;
}

void Store::StartSession(const std::string& tokenHash, const SessionRecord& session) {
    Connection().Run("INSERT INTO sessions (token, account, install) VALUES ($1, $2, $3)",
                     {tokenHash, session.account, session.install});
}

std::optional<SessionRecord> Store::FindSession(const std::string& tokenHash) {
    const PostgresRows rows = Connection().Run("SELECT account, install FROM sessions WHERE token = $1", {tokenHash});
    if (rows.Count() == 0) return std::nullopt;
    return SessionRecord{rows.Text(0, 0), rows.Text(0, 1)};
}
