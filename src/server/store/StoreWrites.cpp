// The store's writes: each judged inside the transaction that makes it, and committed with the others waiting for the
// same writer, so that a crowd of players' writes share one commit and one flush of the log.
#include "server/store/Store.h"

#include "engine/core/Json.h"
#include "engine/storage/Hash.h"
#include "server/store/StoreParts.h"
#include "services/documents/DocumentStorage.h"
#include "services/realtime/TreeStorage.h"

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>

using StoreParts::Fetched;
using StoreParts::TextArray;
using StoreParts::TransactionReader;

namespace {

// The most writes one transaction commits: they hold their locks until the last of them is done.
constexpr size_t kMostTogether = 32;

constexpr std::string_view kBoundAccountPrefix = "Account_";

std::vector<std::string> SegmentsOf(const DbPath& place) {
    std::vector<std::string> found;
    for (DbPath at = place; at.Depth() > 0; at = at.Parent()) found.insert(found.begin(), at.Key());
    return found;
}

// The places a write of nodes replaces.
std::vector<DbPath> PlacesOf(const StoreWrite& write) {
    if (write.kind != StoreWrite::Kind::Children) return {write.path};
    std::vector<DbPath> places;
    for (const auto& [key, value] : write.children) places.push_back(write.path.Below(key));
    return places;
}

// A message added under its number takes away the one so many numbers before it, in the same write: a chat that
// goes on for years holds what the game shows of it, not all it ever said.
constexpr int64_t kChatKept = Store::kChatKept;

std::optional<DbPath> ChatTrimOf(const DbPath& place, const Value& value) {
    if (value.IsNull() || place.Depth() != 4) return std::nullopt;
    const std::vector<std::string> at = SegmentsOf(place);
    if (at[0] != WireNames::kTeamData || at[2] != WireNames::kMessages || at[3].empty() || at[3].size() > 18 ||
        !std::ranges::all_of(at[3], [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int64_t number = std::stoll(at[3]);
    if (number <= kChatKept) return std::nullopt;
    return place.Parent().Child(std::to_string(number - kChatKept));
}

// The places a write of nodes replaces, with the old messages its new ones take away.
std::vector<std::pair<DbPath, Value>> WithChatTrimmed(std::vector<std::pair<DbPath, Value>> nodes) {
    const size_t written = nodes.size();
    for (size_t each = 0; each < written; ++each) {
        if (const std::optional<DbPath> trim = ChatTrimOf(nodes[each].first, nodes[each].second))
            nodes.emplace_back(*trim, Value());
    }
    return nodes;
}

std::vector<DbPath> ChatTrimsOf(const StoreWrite& write) {
    std::vector<DbPath> trims;
    const auto add = [&](const DbPath& place, const Value& value) {
        if (const std::optional<DbPath> trim = ChatTrimOf(place, value)) trims.push_back(*trim);
    };
    if (write.kind == StoreWrite::Kind::Children) {
        for (const auto& [key, value] : write.children) add(write.path.Below(key), value);
    } else if (write.kind == StoreWrite::Kind::Node) {
        add(write.path, write.value);
    }
    return trims;
}

bool IsWithin(const DbPath& inner, const DbPath& outer) {
    return inner == outer || outer.Depth() == 0 || inner.Text().starts_with(outer.Text() + '/');
}

// What a write reads before it is judged: nothing for an update of children that nobody judges.
std::optional<StoreParts::Wanted> WantedOf(const StoreWrite& write) {
    if (write.kind == StoreWrite::Kind::Session) return std::nullopt;
    if (write.kind == StoreWrite::Kind::Document)
        return StoreParts::WantedFor({}, {write.path}, bool(write.documentJudge));
    if (write.kind == StoreWrite::Kind::Children && !write.nodeJudge) return std::nullopt;
    return StoreParts::WantedFor(PlacesOf(write), {}, bool(write.nodeJudge));
}

// What the writes before one in its transaction wrote: a write that reads none of it is judged on what the
// transaction read for all of them at its start, and one that does reads again.
struct Touched {
    std::vector<DbPath> nodes;
    std::set<std::string> documents;
    std::set<StoreParts::Drawn> drawers;

    bool Overlaps(const StoreParts::Wanted& wanted) const {
        for (const DbPath& node : wanted.nodes) {
            for (const DbPath& written : nodes) {
                if (IsWithin(node, written) || IsWithin(written, node)) return true;
            }
        }
        return std::ranges::any_of(wanted.documents, [&](const DbPath& at) { return documents.contains(at.Text()); }) ||
               std::ranges::any_of(wanted.drawers, [&](const StoreParts::Drawn& at) { return drawers.contains(at); });
    }
};

// Of what was read for a whole transaction, what one write asked for.
Fetched Part(const Fetched& all, const StoreParts::Wanted& wanted) {
    Fetched part;
    for (const DbPath& node : wanted.nodes) part.nodes.emplace(node.Text(), all.nodes.at(node.Text()));
    for (const DbPath& document : wanted.documents)
        part.documents.emplace(document.Text(), all.documents.at(document.Text()));
    for (const StoreParts::Drawn& drawn : wanted.drawers) part.drawers.emplace(drawn, all.drawers.at(drawn));
    return part;
}

// What all the writes of a transaction read, each place once.
StoreParts::Wanted Together(const std::vector<std::optional<StoreParts::Wanted>>& each) {
    StoreParts::Wanted all;
    std::set<std::string> nodes, documents;
    std::set<StoreParts::Drawn> drawers;
    for (const std::optional<StoreParts::Wanted>& wanted : each) {
        if (!wanted) continue;
        for (const DbPath& node : wanted->nodes) {
            if (nodes.insert(node.Text()).second) all.nodes.push_back(node);
        }
        for (const DbPath& document : wanted->documents) {
            if (documents.insert(document.Text()).second) all.documents.push_back(document);
        }
        for (const StoreParts::Drawn& drawn : wanted->drawers) {
            if (drawers.insert(drawn).second) all.drawers.push_back(drawn);
        }
    }
    return all;
}

// The locks a write takes, by their keys: a document alone; the places a write of nodes replaces alone and every
// place above them shared, so that two writes wait for each other only when one's place lies within the other's
// (a team's chat counter and its life requests do not), and of two writes to overlapping places the one committed
// first records its change first. Throws for a write that is not one.
void AddLocks(const StoreWrite& write, std::map<std::string, bool>& locks) {
    if (write.kind == StoreWrite::Kind::Session) {
        locks["s" + write.account] = true;
        return;
    }
    if (write.kind == StoreWrite::Kind::Document) {
        DocumentStorage::CheckPath(write.path, false);
        locks["d" + write.path.Text()] = true;
        return;
    }
    if (write.kind == StoreWrite::Kind::Children) TreeStorage::RefuseOverlaps(write.path, write.children);
    std::vector<DbPath> places = PlacesOf(write);
    std::ranges::copy(ChatTrimsOf(write), std::back_inserter(places));
    for (const DbPath& place : places) {
        const std::vector<std::string> segments = SegmentsOf(place);
        if (segments.empty()) throw std::runtime_error("invalid path");
        std::string above = "r";
        for (size_t depth = 0; depth < segments.size(); ++depth) {
            above += "/" + segments[depth];
            const bool isAlone = depth + 1 == segments.size();
            auto [lock, isNew] = locks.try_emplace(above, isAlone);
            lock->second = lock->second || isAlone;
        }
    }
}

// All the locks of a transaction in one statement, in the order of their keys (an ancestor before what lies below
// it), so that two transactions never wait for each other in a circle, however many writes each commits.
void TakeLocks(Postgres& db, const std::map<std::string, bool>& locks) {
    std::vector<std::string> keys, alone, seeds;
    for (const auto& [key, isAlone] : locks) {
        // An account's claim is locked by the account's name alone.
        keys.push_back(key.starts_with('s') ? key.substr(1) : key);
        alone.push_back(isAlone ? "t" : "f");
        seeds.push_back(key.starts_with('d') ? "0" : key.starts_with('s') ? "2" : "1");
    }
    db.Queue(
        "SELECT CASE WHEN alone THEN pg_advisory_xact_lock(hashtextextended(key, seed)) "
        "ELSE pg_advisory_xact_lock_shared(hashtextextended(key, seed)) END "
        "FROM unnest($1::text[], $2::bool[], $3::bigint[]) WITH ORDINALITY AS locks(key, alone, seed, n) ORDER BY n",
        {TextArray(keys), TextArray(alone), TextArray(seeds)});
}

// What a write changed goes into the table "changes" inside its own transaction, after its locks were taken, so that
// of two writes to one place the one committed first has the smaller number. Once it has committed, the number it
// was given and the change itself go to this server's watcher (Store::Committed), which so need not read its own
// server's changes back; a lost hand-over loses nothing, since the watchers also read the log on their own.
void Record(Postgres& db, StoreChanges changes, std::optional<StoreChanges>& recorded) {
    db.QueueKept("INSERT INTO changes (body) VALUES ($1) RETURNING id", {changes.Encode()});
    recorded = std::move(changes);
}

// Replaces each node whole, in three statements however many there are, and records the change.
void WriteNodes(Postgres& db, const std::vector<std::pair<DbPath, Value>>& nodes, const std::string& tag,
                std::optional<StoreChanges>& recorded, const StoreLimits& limits) {
    std::vector<std::string> own, below, beyond, paths, jsons, above;
    for (const auto& [node, value] : nodes) {
        if (node.Depth() == 0) throw std::runtime_error("invalid path");
        const TreeStorage::Bounds bounds = TreeStorage::SubtreeBounds(node);
        own.push_back(bounds.node);
        below.push_back(bounds.below);
        beyond.push_back(bounds.beyond);
        const std::vector<TreeStorage::Leaf> leaves = TreeStorage::LeavesOf(node, value);
        for (const TreeStorage::Leaf& leaf : leaves) {
            paths.push_back(leaf.path);
            jsons.push_back(leaf.json);
        }
        // A value set inside what was a leaf turns the leaf into a map.
        if (!leaves.empty()) {
            for (DbPath at = node.Parent(); at.Depth() > 0; at = at.Parent()) above.push_back(at.Text());
        }
    }
    db.Queue("DELETE FROM leaves USING unnest($1::text[], $2::text[], $3::text[]) AS place(own, below, beyond) "
             "WHERE leaves.path = place.own OR (leaves.path > place.below AND leaves.path < place.beyond)",
             {TextArray(own), TextArray(below), TextArray(beyond)});
    if (!paths.empty()) {
        db.Queue("INSERT INTO leaves SELECT * FROM unnest($1::text[], $2::text[])",
                 {TextArray(paths), TextArray(jsons)});
    }
    if (!above.empty()) db.Queue("DELETE FROM leaves WHERE path = ANY($1::text[])", {TextArray(above)});
    // A player's record that this write adds to may hold so much and no more, and so may their rank copy and each
    // week's ladder row, which others read: past it, the whole write is undone.
    std::map<std::string, std::pair<int, const char*>> bounded;
    for (const auto& [node, value] : nodes) {
        const std::vector<std::string> segments = SegmentsOf(node);
        if (value.IsNull()) continue;
        if (segments.size() >= 2 && segments[0] == WireNames::kUserData)
            bounded[DbPath(segments[0]).Child(segments[1]).Text()] = {limits.maxRecordBytes, kRecordTooLarge};
        if (segments.size() >= 2 && segments[0] == WireNames::kUserRankData)
            bounded[DbPath(segments[0]).Child(segments[1]).Text()] = {limits.maxRankRowBytes, kRankRowTooLarge};
        if (segments.size() >= 3 && segments[0] == WireNames::kLadderRows)
            bounded[DbPath(segments[0]).Child(segments[1]).Child(segments[2]).Text()] = {limits.maxRankRowBytes,
                                                                                         kRankRowTooLarge};
    }
    for (const auto& [place, bound] : bounded) {
        const TreeStorage::Bounds bounds = TreeStorage::SubtreeBounds(DbPath(place));
        db.Queue("SELECT larkbloom_node_fits($1, $2, $3, $4, $5)",
                 {bounds.node, bounds.below, bounds.beyond, std::to_string(bound.first), bound.second});
    }
    StoreChanges changes{tag, {}};
    for (const auto& [node, value] : nodes) changes.changes.push_back({false, node, value, std::nullopt});
    Record(db, std::move(changes), recorded);
}

// A write whose locks are held, judged on `fetched` when what it reads was read for it already, else on what it reads
// now, in an exchange that also sends the statements of the writes before it in the transaction, so that it sees what
// they wrote. Its own statements wait for the next exchange; what it refuses or fails leaves none of them behind.
StoreWritten ApplyOne(Store& store, Postgres& db, const StoreWrite& write,
                      const std::optional<StoreParts::Wanted>& wanted, std::optional<Fetched> fetched, Touched& touched,
                      std::optional<StoreChanges>& recorded) {
    if (write.kind == StoreWrite::Kind::Session) {
        // A guest's account that nobody holds goes to the install that first uses it; accounts bound to a provider
        // only by signing in. Whether the session started comes with the commit (Apply).
        // Past the limit of new accounts from its address, a claim only uses one it holds.
        // Whether anyone holds the account, through the index whatever the table held when this was planned
        // (as an existence test its plan read the whole table for each new account).
        db.Queue("INSERT INTO grants (account, install) SELECT $1, $2 WHERE $4::bool AND NOT starts_with($1, $3) AND "
                 "(SELECT install FROM grants WHERE account = $1 ORDER BY install LIMIT 1) IS NULL",
                 {write.account, write.install, std::string(kBoundAccountPrefix), write.mayMakeAccount ? "t" : "f"});
        // An install keeps its newest sessions of the account; the one it starts now ends the oldest past them.
        db.Queue("WITH gone AS (DELETE FROM sessions WHERE token IN (SELECT token FROM sessions WHERE install = $1 "
                 "AND account = $2 ORDER BY used DESC OFFSET $3) RETURNING token) "
                 "INSERT INTO ended_sessions (token) SELECT token FROM gone",
                 {write.install, write.account, std::to_string(std::max(store.Limits().sessionsPerInstall - 1, 0))});
        // Answers whether this transaction made the grant, and so the account.
        db.QueueKept("INSERT INTO sessions (token, account, install) SELECT $3, $1, $2 WHERE EXISTS "
                     "(SELECT 1 FROM grants WHERE account = $1 AND install = $2) RETURNING "
                     "(SELECT grants.xmin = pg_current_xact_id()::xid FROM grants WHERE account = $1 AND install = $2)",
                     {write.account, write.install, write.tokenHash});
        return {.held = false};
    }
    if (wanted && !fetched) fetched = StoreParts::Fetch(db, *wanted);
    if (!fetched) fetched.emplace();
    const bool isJudged = write.kind == StoreWrite::Kind::Document ? bool(write.documentJudge) : bool(write.nodeJudge);
    TransactionReader reader(store, *fetched);
    StoreWritten written;
    // Judged first, then queued, so that nothing of a refused write is sent.
    std::function<void()> queue;
    std::optional<DocumentChange> documentChange;
    std::string documentBody;
    switch (write.kind) {
    case StoreWrite::Kind::Session: return written; // taken above
    case StoreWrite::Kind::Document: {
        const Document& stored = *fetched->documents.at(write.path.Text());
        if (write.revision && *write.revision != stored.revision) return {.held = false};
        if (write.document.kind == DocumentWrite::Kind::Nothing) return written;
        const bool isDeletion = write.document.kind == DocumentWrite::Kind::Delete;
        DocumentChange& change = documentChange.emplace(DocumentChange{write.path, stored, std::nullopt});
        if (!isDeletion) {
            change.after = DocumentStorage::Merged(stored.fields, write.document);
            documentBody = DocumentStorage::BodyOf(*change.after);
            if (std::ssize(documentBody) > store.Limits().maxDocumentBytes)
                throw RuleRefusal(Format("a document may hold at most {0} bytes", store.Limits().maxDocumentBytes));
        }
        if (write.documentJudge) write.documentJudge(change, reader);
        queue = [&, isDeletion] {
            StoreChange heard{true, write.path, Value(), std::nullopt};
            if (isDeletion) {
                db.Queue("DELETE FROM documents WHERE collection = $1 AND id = $2",
                         {write.path.Parent().Text(), write.path.Key()});
            } else {
                heard.body = documentBody;
                db.Queue(
                    "INSERT INTO documents VALUES ($1, $2, $3) ON CONFLICT (collection, id) DO UPDATE SET body = $3",
                    {write.path.Parent().Text(), write.path.Key(), documentBody});
                // As the next read of it will find it, without parsing what was just printed; unless the print
                // mended something (a text cut inside a character), when what was written is not what is stored.
                if (Json::PrintsAsItStands(*change.after))
                    StoreParts::Keep(std::make_shared<const Document>(
                                         Document{write.path, true, std::move(*change.after), Sha256(documentBody)}),
                                     documentBody);
            }
            Record(db, StoreChanges{write.tag, {heard}}, recorded);
        };
        break;
    }
    case StoreWrite::Kind::Children: {
        std::vector<std::pair<DbPath, Value>> nodes;
        std::vector<NodeChange> changes;
        for (const auto& [key, value] : write.children) {
            const DbPath place = write.path.Below(key);
            nodes.emplace_back(place, value);
            if (isJudged) changes.push_back({place, fetched->nodes.at(place.Text()).value, value});
        }
        if (write.nodeJudge) write.nodeJudge(changes, reader);
        queue = [&, nodes = WithChatTrimmed(std::move(nodes))] {
            WriteNodes(db, nodes, write.tag, recorded, store.Limits());
        };
        break;
    }
    case StoreWrite::Kind::Node:
    case StoreWrite::Kind::Increment: {
        const Snapshot& stored = fetched->nodes.at(write.path.Text());
        if (write.kind == StoreWrite::Kind::Node && write.revision && *write.revision != stored.revision)
            return {.held = false, .found = stored};
        const Value after =
            write.kind == StoreWrite::Kind::Increment ? RealtimeDatabase::Raised(stored.value) : write.value;
        if (write.nodeJudge)
            write.nodeJudge({{write.path, stored.value, after, write.kind == StoreWrite::Kind::Node && write.revision}},
                            reader);
        if (write.kind == StoreWrite::Kind::Increment) written.value = after;
        queue = [&, after] {
            WriteNodes(db, WithChatTrimmed({{write.path, after}}), write.tag, recorded, store.Limits());
        };
        break;
    }
    }
    const size_t before = db.QueuedCount();
    const std::vector<StoreParts::Drawn> noted = reader.Noted();
    try {
        reader.QueueNoted(db);
        queue();
    } catch (...) {
        db.DropQueued(before);
        recorded.reset();
        throw;
    }
    if (write.kind == StoreWrite::Kind::Document) {
        touched.documents.insert(write.path.Text());
    } else {
        for (const DbPath& place : PlacesOf(write)) touched.nodes.push_back(place);
        for (const DbPath& trim : ChatTrimsOf(write)) touched.nodes.push_back(trim);
    }
    touched.drawers.insert(noted.begin(), noted.end());
    return written;
}

// Writes that may touch one place go to one writer: a document by its path, nodes by the first two steps of the
// first place (a team's data, a player's record).
size_t WriterOf(const StoreWrite& write, size_t writers) {
    std::string key = write.kind == StoreWrite::Kind::Session ? write.account : write.path.Text();
    if (write.kind != StoreWrite::Kind::Document && write.kind != StoreWrite::Kind::Session) {
        const std::vector<DbPath> places = PlacesOf(write);
        const std::vector<std::string> segments = places.empty() ? std::vector<std::string>{} : SegmentsOf(places[0]);
        key.clear();
        for (size_t depth = 0; depth < std::min<size_t>(2, segments.size()); ++depth) key += "/" + segments[depth];
    }
    return std::hash<std::string>()(key) % writers;
}

}

void Store::Apply(std::vector<Pending>& batch) {
    const size_t count = batch.size();
    std::vector<std::exception_ptr> failed(count);
    std::vector<StoreWritten> written(count);
    std::vector<std::optional<StoreChanges>> recorded(count);
    std::vector<size_t> due;
    std::map<std::string, bool> locks;
    std::vector<std::optional<StoreParts::Wanted>> wanted(count);
    for (size_t index = 0; index < count; ++index) {
        try {
            std::map<std::string, bool> own;
            AddLocks(batch[index].write, own);
            if (own.empty()) continue; // an update of no children: nothing to write
            wanted[index] = WantedOf(batch[index].write);
            for (const auto& [key, isAlone] : own) locks[key] = locks[key] || isAlone;
            due.push_back(index);
        } catch (...) {
            failed[index] = std::current_exception();
        }
    }
    if (!due.empty()) {
        Postgres* db = nullptr;
        try {
            db = &Connection();
            db->Transaction([&] {
                for (const size_t index : due) {
                    failed[index] = nullptr;
                    written[index] = {};
                    recorded[index].reset();
                }
                TakeLocks(*db, locks);
                // What they all read, in the exchange that takes their locks.
                const StoreParts::Wanted all = Together(wanted);
                std::optional<Fetched> read;
                if (!all.nodes.empty() || !all.documents.empty()) read = StoreParts::Fetch(*db, all);
                Touched touched;
                for (const size_t index : due) {
                    try {
                        std::optional<Fetched> fetched;
                        if (read && wanted[index] && !touched.Overlaps(*wanted[index]))
                            fetched = Part(*read, *wanted[index]);
                        written[index] = ApplyOne(*this, *db, batch[index].write, wanted[index], std::move(fetched),
                                                  touched, recorded[index]);
                    } catch (const PostgresError&) {
                        throw;
                    } catch (...) {
                        failed[index] = std::current_exception();
                    }
                }
            });
        } catch (...) {
            // A connection lost on the way may have lost the commit's answer and not the commit: those fail, as each
            // would alone, and are not written again.
            bool isUndone = false;
            std::exception_ptr failure = std::current_exception();
            try {
                throw;
            } catch (const PostgresError& error) {
                isUndone = !error.state.starts_with("08");
                NoteIfLost(error);
                // A claim that another write took first: alone, this write is refused in its rule's words.
                if (error.state == kClaimTaken) failure = std::make_exception_ptr(RuleRefusal(error.primary));
            } catch (...) {
            }
            if (due.size() > 1 && isUndone) {
                // What the database refused undid them all: each goes again on its own, so that only the write that
                // failed fails.
                for (const size_t index : due) {
                    std::vector<Pending> alone;
                    alone.push_back(std::move(batch[index]));
                    Apply(alone);
                }
                for (size_t index = 0; index < count; ++index) {
                    if (std::ranges::find(due, index) == due.end()) batch[index].done(failed[index], written[index]);
                }
                return;
            }
            for (const size_t index : due) {
                failed[index] = failure;
                recorded[index].reset();
            }
        }
        // What the commit brought back, in the order it was asked for: the number the log gave each change, handed on
        // only when each came, and whether each session started.
        std::vector<size_t> keeping;
        for (const size_t index : due) {
            const bool isSession = batch[index].write.kind == StoreWrite::Kind::Session && !failed[index];
            if (recorded[index] || isSession) keeping.push_back(index);
        }
        if (!keeping.empty()) {
            const std::vector<PostgresRows> kept = db->TakeKept();
            const bool isWhole = kept.size() == keeping.size();
            std::map<int64_t, StoreChanges> numbered;
            for (size_t at = 0; at < keeping.size(); ++at) {
                const size_t index = keeping[at];
                if (batch[index].write.kind == StoreWrite::Kind::Session) {
                    if (isWhole) {
                        written[index].held = kept[at].Count() > 0;
                        written[index].madeAccount = written[index].held && kept[at].Text(0, 0) == "t";
                    } else
                        failed[index] = std::make_exception_ptr(std::runtime_error("the session did not start"));
                } else if (isWhole && kept[at].Count() == 1) {
                    numbered.emplace(kept[at].Integer(0, 0), std::move(*recorded[index]));
                }
            }
            if (!numbered.empty() ||
                std::ranges::any_of(due, [&](size_t index) { return recorded[index].has_value(); }))
                Committed(std::move(numbered));
        }
    }
    for (size_t index = 0; index < count; ++index) batch[index].done(failed[index], std::move(written[index]));
}

std::vector<StoreOutcome> Store::WriteTogether(std::vector<StoreWrite> writes) {
    std::vector<StoreOutcome> outcomes(writes.size());
    std::vector<Pending> batch;
    for (size_t index = 0; index < writes.size(); ++index) {
        batch.push_back(
            {std::move(writes[index]), [&outcome = outcomes[index]](std::exception_ptr error, StoreWritten written) {
                 outcome = {std::move(written), error};
             }});
    }
    Apply(batch);
    return outcomes;
}

StoreWritten Store::Write(StoreWrite write) {
    std::vector<StoreWrite> one;
    one.push_back(std::move(write));
    StoreOutcome outcome = std::move(WriteTogether(std::move(one)).front());
    if (outcome.error) std::rethrow_exception(outcome.error);
    return std::move(outcome.written);
}

void Store::StartWriters(int count) {
    if (!writers.empty()) return;
    for (int index = 0; index < std::max(count, 1); ++index) {
        writers.push_back(std::make_unique<Writer>());
        Writer& writer = *writers.back();
        writer.thread = std::thread([this, &writer] { WriteAll(writer); });
    }
}

void Store::StopWriters() {
    for (const auto& writer : writers) {
        {
            const std::lock_guard lock(writer->lock);
            writer->isClosing = true;
        }
        writer->hasWork.notify_one();
    }
    for (const auto& writer : writers) writer->thread.join();
    writers.clear();
}

void Store::Submit(StoreWrite write, StoreWriteDone done) {
    if (writers.empty()) throw std::logic_error("the store's writers have not started");
    Writer& writer = *writers[WriterOf(write, writers.size())];
    {
        const std::lock_guard lock(writer.lock);
        writer.waiting.push_back({std::move(write), std::move(done)});
    }
    writer.hasWork.notify_one();
}

// Whatever waits when a transaction ends goes together in the next: one write alone while they come slowly, and
// more in each as they come faster than a commit takes.
void Store::WriteAll(Writer& writer) {
    for (;;) {
        std::vector<Pending> batch;
        {
            std::unique_lock lock(writer.lock);
            writer.hasWork.wait(lock, [&] { return !writer.waiting.empty() || writer.isClosing; });
            if (writer.waiting.empty()) return;
            while (!writer.waiting.empty() && batch.size() < kMostTogether) {
                batch.push_back(std::move(writer.waiting.front()));
                writer.waiting.pop_front();
            }
        }
        Apply(batch);
    }
}

void Store::Committed(std::map<int64_t, StoreChanges> changes) {
    {
        const std::lock_guard lock(committing);
        ownCommits.merge(changes);
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t signalled = write(wakeSignal, &one, sizeof one);
    {
        const std::lock_guard lock(notifying);
        hasCommitted = true;
    }
    isDue.notify_one();
}

bool Store::CommitDocument(const DbPath& document, const DocumentWrite& write,
                           const std::optional<std::string>& revision, const DocumentJudge& judge,
                           const std::string& tag) {
    return Write({.kind = StoreWrite::Kind::Document,
                  .path = document,
                  .document = write,
                  .revision = revision,
                  .documentJudge = judge,
                  .tag = tag})
        .held;
}

void Store::UpdateChildren(const DbPath& node, const ValueMap& children, const NodeJudge& judge,
                           const std::string& tag) {
    Write({.kind = StoreWrite::Kind::Children, .path = node, .children = children, .nodeJudge = judge, .tag = tag});
}

bool Store::CommitNode(const DbPath& node, const Value& value, const std::optional<std::string>& revision,
                       const NodeJudge& judge, const std::string& tag, Snapshot* found) {
    const StoreWritten written = Write({.kind = StoreWrite::Kind::Node,
                                        .path = node,
                                        .revision = revision,
                                        .value = value,
                                        .nodeJudge = judge,
                                        .tag = tag});
    if (!written.held && found) *found = written.found;
    return written.held;
}

Value Store::IncrementNode(const DbPath& node, const NodeJudge& judge, const std::string& tag) {
    return Write({.kind = StoreWrite::Kind::Increment, .path = node, .nodeJudge = judge, .tag = tag}).value;
}
