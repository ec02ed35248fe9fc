/*
 * Keeps game data in PostgreSQL: the leaves of a tree, documents, grants, sessions, a log of
 * changes and who drew which number of a counter. Each thread works on its own connection, taken
 * from Connection(), and most reads go through Retried, which sends them again when that
 * connection turns out to be lost. To judge a write or a read, Fetch brings the places and what
 * the rules read about them in one statement, and a TransactionReader answers from that before it
 * asks the database. Drawers noted while judging stay in memory until QueueNoted queues them on
 * the connection. The constructor makes the tables before it starts the notifier thread, and the
 * destructor joins that thread before the store's members go.
 */
#include "server/store/Store.h"

#include "server/store/StoreParts.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/storage/Hash.h"
#include "services/documents/DocumentStorage.h"
#include "services/realtime/TreeStorage.h"
#include "services/rules/Rules.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <unordered_map>

namespace {

// Run from top to bottom at each start, so each statement must do no harm when it runs again, and
// a table stands before the statements that alter or index it. CREATE TABLE IF NOT EXISTS leaves
// an existing table as it is, so a new column needs its own ALTER TABLE. The "C" collation
// compares byte by byte, which the subtree reads (path > below AND path < beyond) rely on.
const char* const kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS documents (collection TEXT COLLATE "C", id TEXT COLLATE "C", body TEXT NOT NULL,
                                             PRIMARY KEY (collection, id)))",
    R"(CREATE TABLE IF NOT EXISTS leaves (path TEXT COLLATE "C" PRIMARY KEY, json TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS grants (account TEXT COLLATE "C", install TEXT, PRIMARY KEY (account, install)))",
    "ALTER TABLE grants ADD COLUMN IF NOT EXISTS granted TIMESTAMPTZ NOT NULL DEFAULT clock_timestamp()",
    R"(CREATE TABLE IF NOT EXISTS sessions (token TEXT PRIMARY KEY, account TEXT NOT NULL, install TEXT NOT NULL,
                                            started TIMESTAMPTZ NOT NULL DEFAULT now()))",
    // A session ends once unused for so long; the sessions of before keep their time from when they were first seen.
    "ALTER TABLE sessions ADD COLUMN IF NOT EXISTS used TIMESTAMPTZ NOT NULL DEFAULT now()",
    "CREATE INDEX IF NOT EXISTS sessions_used ON sessions (used)",
    "CREATE INDEX IF NOT EXISTS sessions_install ON sessions (install, account, used)",
    // Refuses a write that leaves a player's record holding more than `most` bytes (kRecordTooLarge).
    R"(CREATE OR REPLACE FUNCTION larkbloom_record_fits(own TEXT, below TEXT, beyond TEXT, most BIGINT) RETURNS VOID
       AS $$ BEGIN
         IF (SELECT coalesce(sum(length(path) + length(json)), 0) FROM leaves
             WHERE path = own OR (path > below AND path < beyond)) > most THEN
           RAISE EXCEPTION 'a player''s record may hold at most % bytes', most USING ERRCODE = 'LB001';
         END IF;
       END $$ LANGUAGE plpgsql)",
    // The same for any node, with the state it fails with: a player's record (kRecordTooLarge) and their rows that
    // others read (kRankRowTooLarge).
    R"(CREATE OR REPLACE FUNCTION larkbloom_node_fits(own TEXT, below TEXT, beyond TEXT, most BIGINT, state TEXT)
       RETURNS VOID AS $$ BEGIN
         IF (SELECT coalesce(sum(length(path) + length(json)), 0) FROM leaves
             WHERE path = own OR (path > below AND path < beyond)) > most THEN
           RAISE EXCEPTION 'the node % may hold at most % bytes', own, most USING ERRCODE = state;
         END IF;
       END $$ LANGUAGE plpgsql)",
    R"(CREATE TABLE IF NOT EXISTS changes (id BIGSERIAL PRIMARY KEY, body TEXT NOT NULL,
                                           made TIMESTAMPTZ NOT NULL DEFAULT now()))",
    "CREATE INDEX IF NOT EXISTS changes_made ON changes USING brin (made)",
    // The last change forgotten so far: a watcher that has not read that far has missed some.
    "CREATE TABLE IF NOT EXISTS forgotten (one BOOL PRIMARY KEY DEFAULT true CHECK (one), upto BIGINT NOT NULL)",
    "INSERT INTO forgotten VALUES (true, 0) ON CONFLICT DO NOTHING",
    // Who drew each place of the older cups' join counters, whose rows name no account, each number of a team's
    // chat and each new team's id (StoreReader::DrawerOf).
    R"(CREATE TABLE IF NOT EXISTS drawers (counter TEXT COLLATE "C", number BIGINT, account TEXT NOT NULL,
                                           made TIMESTAMPTZ NOT NULL DEFAULT now(), PRIMARY KEY (counter, number)))",
    "CREATE INDEX IF NOT EXISTS drawers_made ON drawers USING brin (made)",
    // A claim of a counter's number, which one write alone may make: a second that took it meanwhile, on this server
    // or another, waits for the first to commit and is then refused in the words of the rule that claimed it
    // (kClaimTaken).
    R"(CREATE OR REPLACE FUNCTION larkbloom_claim(claimed TEXT, drawn BIGINT, drawer TEXT, refusal TEXT) RETURNS VOID
       AS $$ BEGIN
         INSERT INTO drawers (counter, number, account) VALUES (claimed, drawn, drawer) ON CONFLICT DO NOTHING;
         IF NOT FOUND THEN
           RAISE EXCEPTION '%', refusal USING ERRCODE = 'LB003';
         END IF;
       END $$ LANGUAGE plpgsql)",
    // What an account may still do of a kind it is allowed so much of a second, and so much at once, over all its
    // connections and every server (Store::Take): each row the allowance left and when it was last taken from.
    R"(CREATE TABLE IF NOT EXISTS allowances (key TEXT COLLATE "C" PRIMARY KEY, level DOUBLE PRECISION NOT NULL,
                                              taken TIMESTAMPTZ NOT NULL))",
    R"(CREATE OR REPLACE FUNCTION larkbloom_take(wanted TEXT, cost DOUBLE PRECISION, per_second DOUBLE PRECISION,
                                                 most DOUBLE PRECISION) RETURNS BOOL AS $$ BEGIN
         -- What is taken needs no flush of its own: an allowance a crash forgets the last moment of costs nothing.
         PERFORM set_config('synchronous_commit', 'off', true);
         INSERT INTO allowances AS had VALUES (wanted, most - cost, clock_timestamp()) ON CONFLICT (key) DO UPDATE
           SET level = least(most, had.level + per_second * extract(epoch FROM clock_timestamp() - had.taken)) - cost,
               taken = clock_timestamp()
           WHERE least(most, had.level + per_second * extract(epoch FROM clock_timestamp() - had.taken)) >= cost;
         RETURN FOUND;
       END $$ LANGUAGE plpgsql)",
    // The sessions that ended, by the hashes of their tokens, for every server to end them on its open connections.
    R"(CREATE TABLE IF NOT EXISTS ended_sessions (id BIGSERIAL PRIMARY KEY, token TEXT NOT NULL,
                                                  ended TIMESTAMPTZ NOT NULL DEFAULT now()))",
};
// A cup runs for a week, and a chat number is written under at once: their drawers are kept well past that.
constexpr int kKeepDrawersDays = 60;
// Held while the tables are made, so that two servers starting at once do not both make them.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7312001)";

// What this thread's reads fetched (Store::TakeBytesRead).
thread_local size_t bytesRead = 0;

// Each thread's connection to each store, with the store's count of lost connections when it was last known good.
struct Held {
    // Null until the thread first needs the store, and again once a connection was given up.
    std::unique_ptr<Postgres> db;
    uint64_t losses = 0;
};
// Belongs to one thread, so it is read and changed without a lock. A transaction begun on a thread
// is therefore found again by whatever that thread calls next on the same store.
thread_local std::map<const Store*, Held> connections;

}

namespace StoreParts {

namespace {

// A document's text beside what it was parsed into: the text is what shows whether the parsed form
// still holds.
struct KeptDocument {
    std::string body;
    std::shared_ptr<const Document> document;
};
// A bound on entries, not on bytes: a few large documents count as little as small ones.
constexpr size_t kMostKept = 1024;
// Guards `kept`, which all threads and all stores of the process share. The key is the path alone,
// so two stores holding different bodies at one path take turns in the entry, and the comparison
// of bodies keeps them apart.
std::mutex keptLock;
std::unordered_map<std::string, KeptDocument> kept;

}

// Gives the kept parse if the body is the same byte for byte, and parses otherwise. The body has
// just come from the database, so a change made by another server shows as a different text and
// nothing has to be told to drop its entry.
std::shared_ptr<const Document> Parsed(const DbPath& document, const std::string& body) {
    {
        // The block ends the lock before the parsing: other threads need not wait for a long body,
        // and Keep takes the same mutex, which a thread may not lock twice.
        const std::lock_guard lock(keptLock);
        if (const auto at = kept.find(document.Text()); at != kept.end() && at->second.body == body)
            return at->second.document;
    }
    // Two threads may parse the same body at once. Both results are equal, and the later one stays
    // in the map.
    auto parsed = std::make_shared<const Document>(DocumentStorage::FromBody(document, body));
    Keep(parsed, body);
    return parsed;
}

// `body` must be the very text that `document` stands for: Parsed hands this document to whoever
// reads that text at that path.
void Keep(std::shared_ptr<const Document> document, std::string body) {
    // Taken before the document is moved into the map below.
    const std::string key = document->path.Text();
    const std::lock_guard lock(keptLock);
    // When 1024 are kept, the next call empties the map, even if it would only replace an entry.
    // Documents still in use live on through their shared pointers.
    if (kept.size() >= kMostKept) kept.clear();
    kept[key] = {std::move(body), std::move(document)};
}

// Writes a PostgreSQL array literal, so that a list of any length goes as one parameter and the
// statement's text, and with it its prepared plan, stays the same. The texts a,b and c"d become
// {"a,b","c\"d"}, and an empty list becomes {}. Numbers go the same way and are cast by the
// statement.
std::string TextArray(const std::vector<std::string>& texts) {
    std::string array = "{";
    for (const std::string& text : texts) {
        if (array.size() > 1) array += ',';
        // Quoted without exception, since a bare comma or brace would split the array, a bare NULL
        // would be read as a null, and an empty text would have nothing to show for itself.
        array += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\') array += '\\';
            array += c;
        }
        array += '"';
    }
    return array + "}";
}

// The nodes and documents, each as it stands, in one statement: the write's own places and what the rules will read
// to judge it (Rules::ReadsOf), with the drawers they ask for, so that the lock, these reads and their answer take one
// exchange. Each document and drawer is looked up by its key on its own: the plan is made once for the connection,
// and a join planned while the tables were young read them whole at every write ever after.
Fetched Fetch(Postgres& db, const Wanted& wanted) {
    const std::vector<DbPath>& nodes = wanted.nodes;
    const std::vector<DbPath>& documents = wanted.documents;
    const std::vector<Drawn>& drawers = wanted.drawers;
    // Parallel arrays: unnest puts them together by position, so own, below and beyond must grow
    // in step, as must collections with ids and counters with numbers.
    std::vector<std::string> own, below, beyond, collections, ids, counters, numbers;
    for (const DbPath& node : nodes) {
        // A node's leaves are the one at its own path and those strictly between `below` and
        // `beyond`.
        const TreeStorage::Bounds bounds = TreeStorage::SubtreeBounds(node);
        own.push_back(bounds.node);
        below.push_back(bounds.below);
        beyond.push_back(bounds.beyond);
    }
    for (const DbPath& document : documents) {
        DocumentStorage::CheckPath(document, false);
        collections.push_back(document.Parent().Text());
        ids.push_back(document.Key());
    }
    for (const auto& [counter, number] : drawers) {
        counters.push_back(counter);
        numbers.push_back(std::to_string(number));
    }
    // The first column tells what a row is. A positive number is a node's place in `nodes`,
    // counted from 1, with a leaf's path and json; 0 is a document, whose place stands as text in
    // the second column; a negative number is a drawer's place. A leaf that lies under two of the
    // wanted nodes comes once for each, so each node gets its whole tree.
    const PostgresRows rows =
        db.Run("SELECT place.n, leaves.path, leaves.json FROM unnest($1::text[], $2::text[], $3::text[]) "
               "WITH ORDINALITY AS place(own, below, beyond, n) JOIN leaves ON leaves.path = place.own OR "
               "(leaves.path > place.below AND leaves.path < place.beyond) "
               "UNION ALL SELECT 0, wanted.n::text, document.body FROM unnest($4::text[], $5::text[]) "
               "WITH ORDINALITY AS wanted(collection, id, n) CROSS JOIN LATERAL (SELECT body FROM documents WHERE "
               "documents.collection = wanted.collection AND documents.id = wanted.id LIMIT 1) AS document "
               "UNION ALL SELECT -drawn.n, '', drawer.account FROM unnest($6::text[], $7::bigint[]) "
               "WITH ORDINALITY AS drawn(counter, number, n) CROSS JOIN LATERAL (SELECT account FROM drawers WHERE "
               "drawers.counter = drawn.counter AND drawers.number = drawn.number LIMIT 1) AS drawer ORDER BY 1, 2",
               {TextArray(own), TextArray(below), TextArray(beyond), TextArray(collections), TextArray(ids),
                TextArray(counters), TextArray(numbers)});
    std::vector<std::vector<TreeStorage::Leaf>> leaves(nodes.size());
    // Counts the lengths of the two text columns of all rows, the small place numbers of documents
    // and the accounts of drawers included.
    for (int row = 0; row < rows.Count(); ++row) bytesRead += size_t(rows.Length(row, 1) + rows.Length(row, 2));
    Fetched fetched;
    // A place that was asked for and has no row still gets an entry: an empty document here, no
    // account below. The reader thus tells "not there" from "not asked", and does not query again
    // for what is known to be missing.
    for (const DbPath& document : documents)
        fetched.documents[document.Text()] = std::make_shared<const Document>(Document{.path = document});
    for (const Drawn& drawn : drawers) fetched.drawers[drawn] = std::nullopt;
    for (int row = 0; row < rows.Count(); ++row) {
        // Places count from 1 so that the sign can carry the kind: -1 is drawers[0], and -3 is
        // drawers[2].
        if (const int64_t drawn = rows.Integer(row, 0); drawn < 0) {
            fetched.drawers[drawers.at(size_t(-drawn - 1))] = rows.Text(row, 2);
            continue;
        }
        if (const int64_t node = rows.Integer(row, 0); node > 0) {
            leaves.at(size_t(node - 1)).push_back({rows.Text(row, 1), rows.Text(row, 2)});
            continue;
        }
        // Ordinality starts at 1 here too: "2" in the second column is documents[1].
        const DbPath& document = documents.at(size_t(std::stoll(rows.Text(row, 1)) - 1));
        fetched.documents[document.Text()] = Parsed(document, rows.Text(row, 2));
    }
    // Goes over the nodes and not the rows, so a node without leaves also gets its entry, built
    // from an empty list.
    for (size_t index = 0; index < nodes.size(); ++index)
        fetched.nodes[nodes[index].Text()] = TreeStorage::TreeOf(nodes[index], leaves[index]);
    return fetched;
}

// Without judging, the places are fetched as given. With it, whatever the rules read to judge the
// written places is added behind them, each node and document once.
Wanted WantedFor(std::vector<DbPath> nodes, std::vector<DbPath> documents, bool isJudged) {
    std::vector<Drawn> drawers;
    if (isJudged) {
        // One set serves both kinds: the letter in front keeps a node and a document with the same
        // path apart.
        std::set<std::string> asked;
        for (const DbPath& place : nodes) asked.insert('r' + place.Text());
        for (const DbPath& place : documents) asked.insert('d' + place.Text());
        // A copy, because the loop appends to `nodes` and `documents`, which would invalidate a
        // walk over either of them. If there are nodes, they are the places the rules are asked
        // about, and the documents given beside them are fetched without adding reads of their
        // own.
        const std::vector<DbPath> written = nodes.empty() ? documents : nodes;
        for (const DbPath& place : written) {
            const Rules::Reads reads = Rules::ReadsOf(place, nodes.empty());
            for (const DbPath& node : reads.nodes) {
                if (asked.insert('r' + node.Text()).second) nodes.push_back(node);
            }
            for (const DbPath& document : reads.documents) {
                if (asked.insert('d' + document.Text()).second) documents.push_back(document);
            }
            // Not checked for repeats: a drawer asked for twice is looked up twice and lands in
            // the same entry of the map.
            drawers.insert(drawers.end(), reads.drawers.begin(), reads.drawers.end());
        }
    }
    return {std::move(nodes), std::move(documents), std::move(drawers)};
}

Fetched ReadForWrite(Postgres& db, std::vector<DbPath> nodes, std::vector<DbPath> documents, bool isJudged) {
    return Fetch(db, WantedFor(std::move(nodes), std::move(documents), isJudged));
}

// A document that was fetched but does not exist comes back empty, without another query. One that
// was not fetched is read through the store on this thread's connection, so inside the transaction
// if one is open.
Document TransactionReader::ReadDocument(const DbPath& document) {
    const auto found = fetched.documents.find(document.Text());
    return found != fetched.documents.end() ? *found->second : store.GetDocument(document);
}

// Null means that the document was not fetched, not that it does not exist: a missing one gives an
// empty Document. The pointer is borrowed from what was fetched, so it must not outlive it.
const Document* TransactionReader::Held(const DbPath& document) {
    const auto found = fetched.documents.find(document.Text());
    return found != fetched.documents.end() ? found->second.get() : nullptr;
}

// Finds a node by its exact path: one that lies below a fetched node is still read from the
// database.
Value TransactionReader::ReadNode(const DbPath& node) {
    const auto found = fetched.nodes.find(node.Text());
    return found != fetched.nodes.end() ? found->second.value : store.GetNode(node).value;
}

// What this write noted comes first, since it is not in the table yet. Of two notes for one number
// the earlier answers, just as the earlier insert wins when they are queued. Then comes what was
// fetched, and a query last.
std::optional<std::string> TransactionReader::DrawerOf(const std::string& counter, int64_t number) {
    for (const NotedDrawer& each : noted) {
        if (each.counter == counter && each.number == number) return each.account;
    }
    const auto found = fetched.drawers.find({counter, number});
    // An entry without an account is an answer too: the database was asked, and nobody had drawn
    // that number.
    if (found != fetched.drawers.end()) return found->second;
    const PostgresRows rows = store.Connection().Run("SELECT account FROM drawers WHERE counter = $1 AND number = $2",
                                                     {counter, std::to_string(number)});
    if (rows.Count() == 0) return std::nullopt;
    return rows.Text(0, 0);
}

// The highest number drawn, counting both the table and this write's own notes: with 5 stored and
// 7 noted it is 7, and with neither it is nothing.
std::optional<int64_t> TransactionReader::LastDrawn(const std::string& counter) {
    std::optional<int64_t> last;
    for (const NotedDrawer& each : noted) {
        if (each.counter == counter) last = std::max(last.value_or(each.number), each.number);
    }
    const PostgresRows rows = store.Connection().Run("SELECT max(number) FROM drawers WHERE counter = $1", {counter});
    // max() over no rows still gives one row, holding NULL, so the null test is what notices a
    // counter never drawn from.
    if (rows.Count() == 0 || rows.IsNull(0, 0)) return last;
    const int64_t stored = std::stoll(rows.Text(0, 0));
    return std::max(last.value_or(stored), stored);
}

std::vector<int64_t> TransactionReader::NumbersDrawn(const std::string& counter) {
    // A set, so that a number both noted and stored counts once, and the answer comes in ascending
    // order.
    std::set<int64_t> numbers;
    for (const NotedDrawer& each : noted) {
        if (each.counter == counter) numbers.insert(each.number);
    }
    const PostgresRows rows = store.Connection().Run("SELECT number FROM drawers WHERE counter = $1", {counter});
    for (int row = 0; row < rows.Count(); ++row) numbers.insert(std::stoll(rows.Text(row, 0)));
    return {numbers.begin(), numbers.end()};
}

// Notes without a refusal give way quietly: if the number is already taken in the table, the row
// there stays and the write goes on.
void TransactionReader::NoteDrawer(const std::string& counter, int64_t number, const std::string& account) {
    noted.push_back({counter, number, account, std::nullopt});
}

// Also has the counter's lower numbers deleted: noting 7 removes the rows below 7, for a counter
// of which the latest drawer is enough.
void TransactionReader::NoteLastDrawer(const std::string& counter, int64_t number, const std::string& account) {
    noted.push_back({counter, number, account, std::nullopt, true});
}

// With a refusal, the number must still be free when the statement runs. If it is not,
// larkbloom_claim raises these words with the state LB003, and the transaction fails with them.
void TransactionReader::ClaimDrawer(const std::string& counter, int64_t number, const std::string& account,
                                    const std::string& refusal) {
    noted.push_back({counter, number, account, refusal});
}

// Must be asked before QueueNoted, which empties the notes.
std::vector<Drawn> TransactionReader::Noted() const {
    std::vector<Drawn> drawn;
    for (const NotedDrawer& each : noted) drawn.emplace_back(each.counter, each.number);
    return drawn;
}

// Takes the notes away as it queues them, so a second call does not send them twice. Nothing is
// sent here: a refused claim shows as an error at the next Run on the connection, or at the
// commit.
void TransactionReader::QueueNoted(Postgres& db) {
    for (const NotedDrawer& each : std::exchange(noted, {})) {
        if (each.forgetsBelow)
            db.Queue("DELETE FROM drawers WHERE counter = $1 AND number < $2",
                     {each.counter, std::to_string(each.number)});
        if (each.refusal)
            db.Queue("SELECT larkbloom_claim($1, $2, $3, $4)",
                     {each.counter, std::to_string(each.number), each.account, *each.refusal});
        else
            db.Queue("INSERT INTO drawers (counter, number, account) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                     {each.counter, std::to_string(each.number), each.account});
    }
}

}

using StoreParts::Fetched;
using StoreParts::Parsed;
using StoreParts::ReadForWrite;
using StoreParts::TransactionReader;

// Printed as it goes, without copying each change's value or body into a list first: a team document's body is
// printed into the log at each of its writes.
std::string StoreChanges::Encode() const {
    // The form is {"t":tag,"c":[...]}, each change being ["r",path,value] for a node or
    // ["d",path,body] for a document. Decode reads exactly this, so the two must change together,
    // and changes already logged in the old form would have to stay readable.
    std::string out = "{\"t\":";
    Json::PrintTextInto(out, tag);
    out += ",\"c\":[";
    for (size_t index = 0; index < changes.size(); ++index) {
        const StoreChange& change = changes[index];
        if (index > 0) out += ',';
        out += change.isDocument ? "[\"d\"," : "[\"r\",";
        Json::PrintTextInto(out, change.path.Text());
        out += ',';
        // A node's value is printed as JSON in place, but a document's body as one JSON text, so
        // that it comes back as the same bytes. A document change without a body is printed as
        // null.
        if (!change.isDocument)
            Json::PrintInto(out, change.value);
        else if (change.body)
            Json::PrintTextInto(out, *change.body);
        else
            out += "null";
        out += ']';
    }
    out += "]}";
    return out;
}

// All or nothing: one entry with the wrong shape or an invalid path makes the whole text nothing,
// so a caller does not act on half of a write's changes.
std::optional<StoreChanges> StoreChanges::Decode(std::string_view text) {
    const std::optional<Value> read = Json::Parse(text);
    if (!read || !read->Member("t").IsText() || !read->Member("c").IsList()) return std::nullopt;
    StoreChanges decoded{read->Member("t").AsText(), {}};
    for (const Value& place : read->Member("c").AsList()) {
        if (!place.IsList() || place.AsList().size() != 3) return std::nullopt;
        const ValueList& parts = place.AsList();
        if (!parts[0].IsText() || !parts[1].IsText()) return std::nullopt;
        StoreChange change{parts[0].AsText() == "d", DbPath(parts[1].AsText()), Value(), std::nullopt};
        if (!change.path.IsValid()) return std::nullopt;
        // What the third part means depends on the kind: any JSON for a node, while for a document
        // anything but a text, such as null, leaves the body unset.
        if (!change.isDocument) {
            change.value = parts[2];
        } else if (parts[2].IsText()) {
            change.body = parts[2].AsText();
        }
        decoded.changes.push_back(std::move(change));
    }
    return decoded;
}

Store::Store(std::string connectionText)
    : connection(std::move(connectionText)), wakeSignal(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (wakeSignal < 0) throw std::runtime_error("cannot make the watcher's wake-up signal");
    // A constructor that throws gets no destructor call, so the descriptor has to be closed here
    // by hand.
    try {
        Connection().Transaction([&] {
            // Must come first. The lock lasts until the transaction ends, so a second server waits
            // here, and its later statements, each with a fresh view under READ COMMITTED, find
            // the tables the first one committed.
            Connection().Run(kSchemaLock);
            for (const char* statement : kSchema) Connection().Run(statement);
        });
    } catch (...) {
        close(wakeSignal);
        throw;
    }
    // Set before the thread starts, which reads it without a lock and sends it as the payload of
    // its notifications, telling one store's from another's.
    notifier = RandomHex(8);
    // Last, when all that can throw has passed and what the thread uses is in place.
    notifierThread = std::thread([this] { Notify(); });
}

Store::~Store() {
    StopWriters();
    {
        // Set under the lock the notifier holds while it tests its condition: otherwise the change
        // could fall between its test and its wait, the wake-up would be missed, and the join
        // would not return.
        const std::lock_guard lock(notifying);
        isClosing = true;
    }
    isDue.notify_one();
    notifierThread.join();
    connections.erase(this);
    close(wakeSignal);
}

// Reading an eventfd gives its count and sets it back to zero, so several wake-ups are taken by
// one read. The descriptor does not block: with nothing waiting, the read fails at once, and that
// is ignored.
void Store::TakeWake() const {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(wakeSignal, &count, sizeof count);
}

void Store::TakeOwnCommits(std::map<int64_t, StoreChanges>& into) {
    const std::lock_guard lock(committing);
    // merge leaves behind the entries whose id `into` already has, so those are cleared away here
    // and the ones in `into` stand.
    into.merge(ownCommits);
    ownCommits.clear();
}

// One notification for all the writes committed while the last one was under way. A notification that fails is
// given up: the other servers' watchers look on their own, a little later.
void Store::Notify() {
    // The thread's own connection, apart from those in `connections`, made at the first
    // notification and kept between them.
    std::unique_ptr<Postgres> db;
    for (;;) {
        {
            // Held for the flags alone and not while the database is asked, so that a committing
            // writer does not wait for a notification.
            std::unique_lock lock(notifying);
            isDue.wait(lock, [&] { return hasCommitted || isClosing; });
            // Closing goes first: a notification still due then is not sent.
            if (isClosing) return;
            // Cleared before sending. Three commits during the sending set it again, and one
            // further round serves them all; cleared afterwards, they would be forgotten.
            hasCommitted = false;
        }
        try {
            if (!db || db->IsBroken()) db = std::make_unique<Postgres>(connection);
            db->Run("SELECT pg_notify($1, $2)", {kChangeChannel, notifier});
        } catch (const std::exception&) {
            // The next round then connects anew instead of reusing a connection that may have
            // failed halfway.
            db = nullptr;
        }
    }
}

// Gives this thread's connection, making it on first use or when the last one broke. The reference
// holds until the connection is replaced, so it is better asked for again than kept.
Postgres& Store::Connection() {
    Held& mine = connections[this];
    // Read once, before the connection is tried: a loss counted meanwhile differs from the number
    // recorded below, and leads to another try next time.
    const uint64_t lost = losses.load(std::memory_order_relaxed);
    // A connection that sat idle while another was lost (the database restarted, or ended its connections) is tried
    // before it is used, where it is not in a transaction: else it would fail the first request it takes.
    if (mine.db && mine.losses != lost && mine.db->IsIdle() && !mine.db->IsAlive()) mine.db = nullptr;
    if (!mine.db || mine.db->IsBroken()) {
        // Closes the old connection before the new one opens, and leaves a plain null if
        // connecting throws.
        mine.db = nullptr;
        mine.db = std::make_unique<Postgres>(connection);
    }
    // Inside a transaction the connection was not tried, so the older count stays, and the try is
    // made up for at the first call after it.
    if (mine.db->IsIdle()) mine.losses = lost;
    return *mine.db;
}

// Raising the count makes the other threads try their idle connections before they next use them.
// Errors of any other kind change nothing.
void Store::NoteIfLost(const std::exception& error) {
    if (const auto* failed = dynamic_cast<const PostgresError*>(&error); failed && failed->IsConnectionLost())
        losses.fetch_add(1, std::memory_order_relaxed);
}

template <class Work>
auto Store::Retried(Work work) {
    // Asked before `work` runs, since the answer matters as it was at the start. Inside a
    // transaction, what ran before was lost with the connection, so repeating this one step would
    // leave out the rest; the caller gets the error instead.
    const bool wasIdle = Connection().IsIdle();
    try {
        return work(Connection());
    } catch (const PostgresError& error) {
        if (!error.IsConnectionLost()) throw;
        NoteIfLost(error);
        // A read outside any transaction goes once more, on a new connection.
        if (!wasIdle) throw;
        // `work` may thus run twice and must start from nothing each time. A failure of the second
        // run goes to the caller.
        connections[this].db = nullptr;
        return work(Connection());
    }
}

// Counts for the calling thread and starts again from zero, so it must be called on the thread
// that did the reads.
size_t Store::TakeBytesRead() { return std::exchange(bytesRead, 0); }

// Takes `cost` from the allowance if enough is left, and says whether it did. With 2 a second, at
// most 10, and a level of 1 left 3 seconds ago, there is min(10, 1 + 6) = 7: a cost of 5 leaves 2,
// while a cost of 8 is refused and leaves the row as it was, so waiting still counts from the
// earlier time. A key not seen before starts full.
bool Store::Take(const std::string& key, int cost, double perSecond, double most) {
    return Retried([&](Postgres& db) {
        return db.Run("SELECT larkbloom_take($1, $2, $3, $4)",
                      {key, std::to_string(cost), std::to_string(perSecond), std::to_string(most)})
                   .Text(0, 0) == "t";
    });
}

Document Store::GetDocument(const DbPath& document) {
    DocumentStorage::CheckPath(document, false);
    return Retried([&](Postgres& db) {
        const PostgresRows rows = db.Run("SELECT body FROM documents WHERE collection = $1 AND id = $2",
                                         {document.Parent().Text(), document.Key()});
        // No row is not an error: the answer is a document with its path and nothing else.
        if (rows.Count() == 0) return Document{.path = document};
        bytesRead += size_t(rows.Length(0, 0));
        // A copy, so the caller may change it without touching the kept one that other threads
        // share.
        return *Parsed(document, rows.Text(0, 0));
    });
}

// Ordered by id, byte by byte. Each body is parsed here directly, neither looked up among the kept
// documents nor added to them.
std::vector<Document> Store::GetCollection(const DbPath& collection) {
    DocumentStorage::CheckPath(collection, true);
    const PostgresRows rows = Retried([&](Postgres& db) {
        return db.Run("SELECT id, body FROM documents WHERE collection = $1 ORDER BY id", {collection.Text()});
    });
    std::vector<Document> documents;
    for (int row = 0; row < rows.Count(); ++row) {
        bytesRead += size_t(rows.Length(row, 1));
        documents.push_back(DocumentStorage::FromBody(collection.Child(rows.Text(row, 0)), rows.Text(row, 1)));
    }
    return documents;
}

Snapshot Store::GetNode(const DbPath& node) {
    std::vector<TreeStorage::Leaf> leaves;
    for (auto& [path, json] : GetLeaves(node)) leaves.push_back({std::move(path), std::move(json)});
    return TreeStorage::TreeOf(node, leaves);
}

// The node and what the rules read about it come from one statement, so `check` judges the same
// state that is returned. `check` returns nothing, so it refuses by throwing. It runs outside
// Retried and is not repeated after a lost connection.
Snapshot Store::GetNode(const DbPath& node, const std::function<void(StoreReader&)>& check) {
    const Fetched fetched = Retried([&](Postgres& db) { return ReadForWrite(db, {node}, {}, true); });
    TransactionReader reader(*this, fetched);
    check(reader);
    return fetched.nodes.at(node.Text());
}

std::vector<std::pair<std::string, std::string>> Store::GetLeaves(const DbPath& node) {
    const TreeStorage::Bounds bounds = TreeStorage::SubtreeBounds(node);
    const PostgresRows rows = Retried([&](Postgres& db) {
        return db.Run("SELECT path, json FROM leaves WHERE path = $1 OR (path > $2 AND path < $3) ORDER BY path",
                      {bounds.node, bounds.below, bounds.beyond});
    });
    std::vector<std::pair<std::string, std::string>> leaves;
    for (int row = 0; row < rows.Count(); ++row) {
        bytesRead += size_t(rows.Length(row, 0) + rows.Length(row, 1));
        leaves.emplace_back(rows.Text(row, 0), rows.Text(row, 1));
    }
    return leaves;
}

bool Store::Claim(const std::string& account, const std::string& install, const std::string& tokenHash) {
    return Write({.kind = StoreWrite::Kind::Session, .account = account, .install = install, .tokenHash = tokenHash})
        .held;
}

// A repeated grant leaves the row alone, its time included, so an account keeps its place in
// SavesOf from when it was first granted.
void Store::Grant(const std::string& account, const std::string& install) {
    Connection().Run("INSERT INTO grants VALUES ($1, $2) ON CONFLICT DO NOTHING", {account, install});
}

// Copies the drawers noted under one account's counters to the matching counters of another, at
// most once for each `from`. The claim and the copies share a transaction, so a failure leaves
// neither.
void Store::CarryFigures(const std::string& from, const std::string& to) {
    const std::string fromKey = Rules::AccountKey(from);
    // strpos finds an empty text in any counter, so an empty key would match them all.
    if (fromKey.empty()) return;
    Retried([&](Postgres& db) {
        db.Transaction([&] {
            // Read before the claim is made: the claim's own counter holds the key too, and would
            // otherwise be among the names.
            const PostgresRows named =
                db.Run("SELECT DISTINCT counter FROM drawers WHERE strpos(counter, $1) > 0", {fromKey});
            // A guest's figures go to one account: the first new one the install makes while it plays the guest.
            // Two made at once wait here for each other, and the second finds the first's claim.
            const PostgresRows claimed = db.Run(
                "INSERT INTO drawers (counter, number, account) VALUES ($1, 0, $2) ON CONFLICT DO NOTHING RETURNING 1",
                {Rules::kFiguresCarriedFrom + fromKey, to});
            // Nothing returned means that the claim was already there, so this call copies
            // nothing.
            if (claimed.Count() == 0) return;
            std::vector<std::string> counters;
            for (int row = 0; row < named.Count(); ++row) counters.push_back(named.Text(row, 0));
            // Pairs by position, from a counter to the one it is carried to. The statement below
            // leaves out a target that already has rows, so figures the new account has of its own
            // are not mixed with carried ones.
            std::vector<std::string> own, carried;
            for (auto& [counter, its] : Rules::CarriedCounters(counters, from, to)) {
                own.push_back(std::move(counter));
                carried.push_back(std::move(its));
            }
            // The claim is still committed: an account with nothing to carry has used its one turn
            // as well.
            if (own.empty()) return;
            // Each row keeps when it was made, so it is forgotten when the one it came from would have been.
            db.Run(R"(INSERT INTO drawers (counter, number, account, made)
                      SELECT named.carried, drawers.number, drawers.account, drawers.made
                      FROM unnest($1::text[], $2::text[]) AS named(counter, carried)
                      JOIN drawers ON drawers.counter = named.counter
                      WHERE NOT EXISTS (SELECT 1 FROM drawers AS noted WHERE noted.counter = named.carried)
                      ON CONFLICT DO NOTHING)",
                   {StoreParts::TextArray(own), StoreParts::TextArray(carried)});
        });
    });
}

bool Store::IsGranted(const std::string& account, const std::string& install) {
    return Retried([&](Postgres& db) {
        return db.Run("SELECT 1 FROM grants WHERE account = $1 AND install = $2", {account, install}).Count() > 0;
    });
}

// starts_with takes the prefix as it is, so % and _ in it are plain characters, and an empty
// prefix gives all accounts of the install.
std::vector<std::string> Store::AccountsOf(const std::string& install, const std::string& prefix) {
    const PostgresRows rows = Retried([&](Postgres& db) {
        return db.Run("SELECT account FROM grants WHERE install = $1 AND starts_with(account, $2) ORDER BY account",
                      {install, prefix});
    });
    std::vector<std::string> accounts;
    for (int row = 0; row < rows.Count(); ++row) accounts.push_back(rows.Text(row, 0));
    return accounts;
}

// The latest grant first; accounts granted at the same moment go by name, so the order is the same
// each time.
std::vector<std::string> Store::SavesOf(const std::string& install) {
    const PostgresRows rows = Retried([&](Postgres& db) {
        return db.Run("SELECT account FROM grants WHERE install = $1 ORDER BY granted DESC, account", {install});
    });
    std::vector<std::string> accounts;
    for (int row = 0; row < rows.Count(); ++row) accounts.push_back(rows.Text(row, 0));
    return accounts;
}

// Finding a session also renews it, in one statement, so it cannot lapse between the two. With 30
// days allowed, one used 29 days ago is found and has 30 more, while one used 31 days ago gives
// nothing, even if its row has not been deleted yet.
std::optional<SessionRecord> Store::FindSession(const std::string& tokenHash) {
    const PostgresRows rows = Retried([&](Postgres& db) {
        return db.Run("UPDATE sessions SET used = now() WHERE token = $1 AND used > now() - make_interval(days => $2) "
                      "RETURNING account, install",
                      {tokenHash, std::to_string(limits.sessionDays)});
    });
    if (rows.Count() == 0) return std::nullopt;
    return SessionRecord{rows.Text(0, 0), rows.Text(0, 1)};
}

// The deletion and the record of it are one statement, so a session does not go without its token
// reaching ended_sessions.
void Store::EndOldSessions(Postgres& db, int days) {
    db.Run("WITH gone AS (DELETE FROM sessions WHERE used < now() - make_interval(days => $1) RETURNING token) "
           "INSERT INTO ended_sessions (token) SELECT token FROM gone",
           {std::to_string(days)});
}

// Zero when the table is empty, which is below the first number a BIGSERIAL gives, so
// SessionsEndedAfter can start from it.
int64_t Store::LastEndedSession(Postgres& db) {
    return db.Run("SELECT coalesce(max(id), 0) FROM ended_sessions").Integer(0, 0);
}

// At most 10000 in one call, oldest first: a caller goes on from the last id it got until nothing
// comes.
std::vector<std::pair<int64_t, std::string>> Store::SessionsEndedAfter(Postgres& db, int64_t last) {
    const PostgresRows rows =
        db.Run("SELECT id, token FROM ended_sessions WHERE id > $1 ORDER BY id LIMIT 10000", {std::to_string(last)});
    std::vector<std::pair<int64_t, std::string>> ended;
    for (int row = 0; row < rows.Count(); ++row) ended.emplace_back(rows.Integer(row, 0), rows.Text(row, 1));
    return ended;
}

// Takes the forgotten mark into account because the log may be empty: if all changes up to 500
// were deleted, the answer is 500 and not 0, and a watcher starting there does not seem to have
// missed them.
int64_t Store::LastChange(Postgres& db) {
    return db.Run("SELECT greatest(coalesce(max(id), 0), (SELECT upto FROM forgotten)) FROM changes").Integer(0, 0);
}

std::vector<std::pair<int64_t, std::string>> Store::ChangesAfter(Postgres& db, int64_t last, int limit) {
    const PostgresRows rows = db.Run("SELECT id, body FROM changes WHERE id > $1 ORDER BY id LIMIT $2",
                                     {std::to_string(last), std::to_string(limit)});
    std::vector<std::pair<int64_t, std::string>> changes;
    for (int row = 0; row < rows.Count(); ++row) changes.emplace_back(rows.Integer(row, 0), rows.Text(row, 1));
    return changes;
}

// The first number is the oldest transaction still running, so all below it have ended; the second
// is the first one not yet given out. Change ids are handed out before their transactions commit,
// so a lower id can appear after a higher one, and such bounds tell whether a writer may still be
// under way.
Store::Horizon Store::RunningTransactions(Postgres& db) {
    const PostgresRows row = db.Run("SELECT pg_snapshot_xmin(pg_current_snapshot())::text, "
                                    "pg_snapshot_xmax(pg_current_snapshot())::text");
    return {row.Integer(0, 0), row.Integer(0, 1)};
}

// Drawers go by their own 60 days, while changes and ended sessions go by `seconds`. The first two
// deletions are queued and travel with the Run at the end, so the three cost one exchange.
void Store::ForgetOldChanges(Postgres& db, int seconds) {
    // Which team a player is in is kept while they are in it, however long, and how far their ladder tier has come.
    db.Queue(
        "DELETE FROM drawers WHERE made < now() - make_interval(days => $1) AND NOT starts_with(counter, $2) "
        "AND NOT starts_with(counter, $3) AND NOT starts_with(counter, $4)",
        {std::to_string(kKeepDrawersDays), Rules::kKeptDrawers, Rules::kKeptTierLines, Rules::kFiguresCarriedFrom});
    db.Queue("DELETE FROM ended_sessions WHERE ended < now() - make_interval(secs => $1)", {std::to_string(seconds)});
    // Deletes the changes and moves the mark in one statement, so nobody sees them gone with the
    // old mark. With the mark at 2 and changes 3 to 9 deleted it becomes 9; when nothing was old
    // enough, the row is not touched.
    db.Run("WITH gone AS (DELETE FROM changes WHERE made < now() - make_interval(secs => $1) RETURNING id) "
           "UPDATE forgotten SET upto = greatest(upto, (SELECT max(id) FROM gone)) "
           "WHERE EXISTS (SELECT 1 FROM gone)",
           {std::to_string(seconds)});
}

// A watcher that has read up to 7 when this says 9 can no longer get 8 and 9 from the log.
int64_t Store::ForgottenUpTo(Postgres& db) { return db.Run("SELECT upto FROM forgotten").Integer(0, 0); }
