// A shard's places: read once, kept up to date by the change log, and delivered to each listener the rules let
// read them.
#define BOOST_ASIO_SEPARATE_COMPILATION
#define BOOST_BEAST_SEPARATE_COMPILATION

#include "server/wire/ServerParts.h"

#include "engine/core/Json.h"
#include "services/documents/DocumentStorage.h"
#include "services/realtime/TreeStorage.h"

#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/beast/core/error.hpp>

namespace ServerWire {

void Shard::Attach(const Listener& listener, Entry entry) {
    auto [found, isNew] = watched.try_emplace(listener.key);
    Watched& place = found->second;
    place.listeners.insert(entry);
    if (isNew) {
        place.op = listener.op;
        place.path = listener.path;
        return Load(listener.key);
    }
    // Judged again as a delivery, against what the place shows now.
    Deliver(listener.key);
}

void Shard::Detach(const std::string& key, Entry entry) {
    const auto found = watched.find(key);
    if (found == watched.end()) return;
    found->second.listeners.erase(entry);
    if (found->second.listeners.empty()) watched.erase(found);
}

// The notifications heard while the place is read are kept, and applied to what the read found: each replaces a
// place whole, so applying again one that the read already saw changes nothing once those after it are applied.
void Shard::Load(const std::string& key) {
    Watched& place = watched.at(key);
    place.isReady = false;
    place.heardMeanwhile.clear();
    const int loading = ++place.loading;
    struct Read {
        std::vector<std::pair<std::string, std::string>> leaves;
        Document document;
        std::vector<Document> documents;
        int64_t readAt = 0;
        bool isRead = false;
        // Of the listeners waiting as the read began, judged after it: the refusal of each, or nothing.
        std::vector<std::string> refusals;
        CachingReader judged;
    };
    asio::co_spawn(
        io,
        [](Shard* shard, std::string key, int loading, Op op, DbPath path) -> asio::awaitable<void> {
            for (;;) {
                std::vector<Entry> waiting;
                std::vector<SessionChecks> checks;
                for (const Entry& entry : shard->watched.at(key).listeners) {
                    waiting.push_back(entry);
                    checks.push_back(entry.first->Checks());
                }
                const uint64_t since = shard->ruleCache.StartFill();
                Read read;
                try {
                    read = co_await OnPool(&shard->server.pool, [store = &shard->server.store, op, path, checks] {
                        Read found{.judged = CachingReader(*store)};
                        if (op == Op::ListenDocument)
                            found.document = store->GetDocument(path);
                        else if (op == Op::ListenCollection)
                            found.documents = store->GetCollection(path);
                        else
                            found.leaves = store->GetLeaves(path);
                        // After the read, so that every change it saw is numbered at most this.
                        found.readAt = Store::LastChange(store->Connection());
                        // The listeners judged in the same go, after the read: by what the place shows or later.
                        for (const SessionChecks& each : checks) {
                            try {
                                if (each.read) each.read(path, op != Op::ListenNode, found.judged);
                                found.refusals.emplace_back();
                            } catch (const RuleRefusal& refusal) {
                                found.refusals.emplace_back(refusal.what());
                            }
                        }
                        found.isRead = true;
                        return found;
                    });
                } catch (const std::exception&) {
                }
                if (read.isRead)
                    shard->ruleCache.Fill(since, read.judged);
                else
                    shard->ruleCache.Abandon(since);
                const auto found = shard->watched.find(key);
                if (found == shard->watched.end() || found->second.loading != loading) co_return;
                if (!read.isRead) {
                    // The database is away: look again once it may be back.
                    asio::steady_timer pause(shard->io, std::chrono::seconds(1));
                    co_await pause.async_wait(asio::use_awaitable);
                    continue;
                }
                Watched& place = found->second;
                // What changed while it was read may be newer than the judging: then they are judged again.
                if (!place.heardMeanwhile.empty()) read.refusals.clear();
                place.leaves.clear();
                for (auto& [path, json] : read.leaves)
                    place.leaves.emplace(path, TreeStorage::LeafValue({path, std::move(json)}));
                place.document = read.document;
                place.documents.clear();
                for (Document& document : read.documents) place.documents[document.path.Key()] = document;
                for (const StoreChange& change : std::exchange(place.heardMeanwhile, {})) shard->Apply(place, change);
                place.readAt = read.readAt;
                place.isReady = true;
                shard->Answer(place);
                const uint64_t version = place.version;
                const Printed answer = place.answer;
                std::vector<std::pair<Entry, std::string>> refused;
                for (size_t index = 0; index < read.refusals.size(); ++index) {
                    if (!place.listeners.contains(waiting[index])) continue;
                    if (read.refusals[index].empty())
                        waiting[index].first->Deliver(waiting[index].second, version, answer);
                    else
                        refused.emplace_back(waiting[index], read.refusals[index]);
                }
                // The place goes with its last listener: it is looked up each time.
                for (const auto& [entry, why] : refused) {
                    const auto still = shard->watched.find(key);
                    if (still != shard->watched.end() && still->second.listeners.contains(entry))
                        entry.first->Refuse(entry.second, why);
                }
                // Those who came while it was read.
                shard->Deliver(key);
                co_return;
            }
        }(this, key, loading, place.op, place.path),
        asio::detached);
}

void Shard::ReadAgain(int64_t number) {
    ruleCache.Clear();
    heardUpTo = number;
    for (const auto& [key, place] : watched) Load(key);
}

void Shard::HeardUpTo(int64_t number) { heardUpTo = std::max(heardUpTo, number); }

void Shard::EndSessions(const std::set<std::string>& tokenHashes) {
    for (const std::shared_ptr<Connection>& connection : connections) {
        if (connection->HasSession() && tokenHashes.contains(connection->TokenHash())) connection->End(SessionEnded());
    }
}

void Shard::Apply(Watched& place, const StoreChange& change) {
    if (change.isDocument) {
        std::optional<Document> now;
        if (change.body) now = DocumentStorage::FromBody(change.path, *change.body);
        if (place.op == Op::ListenDocument) {
            place.document = now ? *now : Document{.path = change.path};
        } else if (now) {
            place.documents[change.path.Key()] = *now;
        } else {
            place.documents.erase(change.path.Key());
        }
        return;
    }
    auto& leaves = place.leaves;
    const auto eraseSubtree = [&](const DbPath& node) {
        const TreeStorage::Bounds bounds = TreeStorage::SubtreeBounds(node);
        leaves.erase(bounds.node);
        leaves.erase(leaves.upper_bound(bounds.below), leaves.lower_bound(bounds.beyond));
    };
    if (IsWithin(change.path, place.path)) {
        eraseSubtree(change.path);
        const std::vector<TreeStorage::Leaf> added = TreeStorage::LeavesOf(change.path, change.value);
        for (const TreeStorage::Leaf& leaf : added) leaves[leaf.path] = TreeStorage::LeafValue(leaf);
        // A value set inside what was a leaf turns the leaf into a map.
        if (!added.empty() && !(change.path == place.path)) {
            for (DbPath above = change.path.Parent();; above = above.Parent()) {
                leaves.erase(above.Text());
                if (above == place.path || above.Depth() == 0) break;
            }
        }
    } else {
        // The place lies within the one replaced.
        leaves.clear();
        const TreeStorage::Bounds bounds = TreeStorage::SubtreeBounds(place.path);
        for (const TreeStorage::Leaf& leaf : TreeStorage::LeavesOf(change.path, change.value)) {
            if (leaf.path == bounds.node || (leaf.path > bounds.below && leaf.path < bounds.beyond))
                leaves[leaf.path] = TreeStorage::LeafValue(leaf);
        }
    }
}

void Shard::Answer(Watched& place) {
    Value answer;
    std::string printed;
    if (place.op == Op::ListenDocument) {
        answer = Wire::DocumentValue(place.document);
    } else if (place.op == Op::ListenCollection) {
        ValueList documents;
        for (const auto& [id, document] : place.documents) {
            Value form = Wire::DocumentValue(document);
            form.AsMap()["id"] = id;
            documents.push_back(std::move(form));
        }
        answer = std::move(documents);
    } else {
        // The tree is printed once, for its revision and for the answer.
        const auto [value, revision] = TreeStorage::PrintedTreeOf(place.path, place.leaves);
        printed = Wire::PrintedSnapshot(value, revision);
    }
    if (place.op != Op::ListenNode) printed = Json::Print(answer);
    if (place.version > 0 && printed == *place.answer) return;
    place.answer = std::make_shared<const std::string>(std::move(printed));
    ++place.version;
}

// Each delivery is judged by the rules again, so that a member who left hears no more. The rules that need no
// store are judged here; the others on the pool, reading each place once for all of them. One judging at a time for
// each place: what changes meanwhile is sent after it, as the place's answer then.
void Shard::Deliver(const std::string& key) {
    const auto found = watched.find(key);
    if (found == watched.end() || !found->second.isReady) return;
    Watched& place = found->second;
    if (place.isChecking) {
        place.isDirty = true;
        return;
    }
    struct Due {
        Entry entry;
        SessionChecks checks;
    };
    std::vector<Due> due;
    const bool isDocument = place.op != Op::ListenNode;
    // A place read afresh may show more than this thread has heard of: until it has heard that far, the place's
    // listeners are judged on the database threads.
    const bool isCurrent = heardUpTo >= place.readAt;
    for (const Entry& entry : std::vector(place.listeners.begin(), place.listeners.end())) {
        Listener* listener = entry.first->Find(entry.second);
        if (!listener || listener->delivered >= place.version) continue;
        const SessionChecks& checks = entry.first->Checks();
        if (!checks.read || (isCurrent && JudgedHere(place.path, isDocument, checks)))
            entry.first->Deliver(entry.second, place.version, place.answer);
        else
            due.push_back({entry, checks});
    }
    if (!due.empty()) place.isChecking = true;
    if (!due.empty())
        asio::co_spawn(
            io,
            [](Shard* shard, std::string key, std::vector<Due> due, uint64_t version, Printed answer, DbPath path,
               bool isDocument) -> asio::awaitable<void> {
                std::vector<ReadToJudge> reads;
                for (const Due& each : due) reads.push_back({path, isDocument, each.checks});
                std::vector<std::string> refusals;
                bool isJudged = false;
                try {
                    refusals = co_await shard->JudgeOnPool(std::move(reads));
                    isJudged = true;
                } catch (const std::exception&) {
                }
                if (!isJudged) {
                    // The database is away: judge again once it may be back.
                    asio::steady_timer pause(shard->io, std::chrono::seconds(1));
                    co_await pause.async_wait(asio::use_awaitable);
                }
                // A refused listener stops, and the place goes with its last one: it is looked up each time.
                for (size_t index = 0; index < refusals.size(); ++index) {
                    const Entry& entry = due[index].entry;
                    const auto place = shard->watched.find(key);
                    if (place == shard->watched.end() || !place->second.listeners.contains(entry)) continue;
                    if (refusals[index].empty())
                        entry.first->Deliver(entry.second, version, answer);
                    else
                        entry.first->Refuse(entry.second, refusals[index]);
                }
                const auto found = shard->watched.find(key);
                if (found == shard->watched.end()) co_return;
                found->second.isChecking = false;
                if (std::exchange(found->second.isDirty, false) || !isJudged) shard->Deliver(key);
            }(this, key, std::move(due), place.version, place.answer, place.path, isDocument),
            asio::detached);
}

asio::awaitable<std::vector<std::string>> Shard::JudgeOnPool(std::vector<ReadToJudge> reads) {
    struct Judged {
        std::vector<std::string> refusals;
        CachingReader read;
    };
    const uint64_t since = ruleCache.StartFill();
    Judged judged;
    try {
        judged = co_await OnPool(&server.pool, [store = &server.store, reads = std::move(reads)] {
            Judged done{{}, CachingReader(*store)};
            for (const ReadToJudge& each : reads) {
                try {
                    if (each.checks.read) each.checks.read(each.path, each.isDocument, done.read);
                    done.refusals.emplace_back();
                } catch (const RuleRefusal& refusal) {
                    done.refusals.emplace_back(refusal.what());
                }
            }
            return done;
        });
    } catch (...) {
        ruleCache.Abandon(since);
        throw;
    }
    ruleCache.Fill(since, judged.read);
    co_return std::move(judged.refusals);
}

namespace {

// First listens judged on the database threads at once by each shard: each takes every listen waiting when it starts.
constexpr int kListenJudgingsAtOnce = 4;

}

bool Shard::JudgedHere(const DbPath& path, bool isDocument, const SessionChecks& checks) const {
    if (!checks.read) return true;
    if (!checks.readHere) return false;
    try {
        CacheReader cached(ruleCache);
        checks.readHere(path, isDocument, cached);
        return true;
    } catch (...) {
        return false; // what it does not hold, a refusal, or what else the rules found: for the database to judge
    }
}

asio::awaitable<void> Shard::JudgeListen(ReadToJudge read) {
    if (JudgedHere(read.path, read.isDocument, read.checks)) co_return;
    auto judging = std::make_shared<ListenJudging>(ListenJudging{
        std::move(read), {}, nullptr, false, asio::steady_timer(io, asio::steady_timer::time_point::max())});
    listensDue.push_back(judging);
    if (listenJudgings < kListenJudgingsAtOnce) {
        ++listenJudgings;
        asio::co_spawn(io, JudgeListens(), asio::detached);
    }
    if (!judging->isDone) {
        beast::error_code woken;
        co_await judging->done.async_wait(asio::redirect_error(asio::use_awaitable, woken));
    }
    if (judging->error) std::rethrow_exception(judging->error);
    if (!judging->refusal.empty()) throw RuleRefusal(judging->refusal);
}

void Shard::Finish(ListenJudging& judging) {
    judging.isDone = true;
    judging.done.cancel();
}

// What the judging before found is kept, so that of a team's listens waiting together most are judged here.
asio::awaitable<void> Shard::JudgeListens() {
    while (!listensDue.empty()) {
        std::vector<std::shared_ptr<ListenJudging>> due;
        std::vector<ReadToJudge> reads;
        for (const std::shared_ptr<ListenJudging>& judging : std::exchange(listensDue, {})) {
            if (JudgedHere(judging->read.path, judging->read.isDocument, judging->read.checks)) {
                Finish(*judging);
                continue;
            }
            due.push_back(judging);
            reads.push_back(judging->read);
        }
        if (due.empty()) continue;
        try {
            const std::vector<std::string> refusals = co_await JudgeOnPool(std::move(reads));
            for (size_t index = 0; index < due.size(); ++index) due[index]->refusal = refusals[index];
        } catch (...) {
            for (const std::shared_ptr<ListenJudging>& judging : due) judging->error = std::current_exception();
        }
        for (const std::shared_ptr<ListenJudging>& judging : due) Finish(*judging);
    }
    --listenJudgings;
}

void Shard::Heard(const StoreChanges& changes) {
    std::set<std::string> touched;
    for (const StoreChange& change : changes.changes) {
        ruleCache.Heard(change);
        std::vector<std::string> keys;
        const auto collect = [&](const std::string& key) {
            if (watched.contains(key)) keys.push_back(key);
        };
        if (change.isDocument) {
            collect('D' + change.path.Text());
            collect('C' + change.path.Parent().Text());
        } else {
            for (DbPath above = change.path;; above = above.Parent()) {
                collect('R' + above.Text());
                if (above.Depth() == 0) break;
            }
            const auto from = watched.upper_bound('R' + change.path.Text() + '/');
            const auto to = watched.lower_bound('R' + change.path.Text() + '0');
            for (auto below = from; below != to; ++below) keys.push_back(below->first);
        }
        for (const std::string& key : keys) {
            Watched& place = watched.at(key);
            if (!place.isReady) {
                place.heardMeanwhile.push_back(change);
                continue;
            }
            Apply(place, change);
            touched.insert(key);
        }
    }
    for (const std::string& key : touched) {
        Watched& place = watched.at(key);
        const uint64_t version = place.version;
        Answer(place);
        if (place.version != version) ++server.sent.printed;
        Deliver(key);
    }
    if (const auto found = awaited.find(changes.tag); found != awaited.end()) {
        found->second->cancel();
        awaited.erase(found);
    }
}

}
