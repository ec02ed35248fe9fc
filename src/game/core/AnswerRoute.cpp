/*
 * Wraps both databases so that their callbacks run inside Deliver, which holds the answer's kind
 * on a stack while the handler runs. KeepsWhatShows reads that stack together with the scene being
 * left, KeepForHome queues a show under its key, and ShowKept empties the queue. Stack and queue
 * are single statics shared by all callers. The wrappers are made on first request and forward
 * each request unchanged apart from its callback.
 */
#include "game/core/AnswerRoute.h"

#include "engine/core/Lists.h"
#include "game/core/DebugEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "services/Services.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"

#include <memory>
#include <optional>

namespace {

// The answers being delivered now, innermost last: an answer's handler may bring another at once.
std::vector<AnswerKind>& Delivering() {
    // A stack rather than a flag: when a nested answer ends, only its own entry goes, and the
    // outer handler still counts as an answer.
    static std::vector<AnswerKind> kinds;
    return kinds;
}

// The key is kept beside the function because Kept has to name what waits without running it.
struct KeptShow {
    std::string what;
    std::function<void()> show;
};

std::vector<KeptShow>& KeptShows() {
    static std::vector<KeptShow> kept;
    return kept;
}

// Covers callbacks that take a Result. Those of type Finished are passed to AnswerRoute::Routed
// directly.
template <class T>
Callback<const Result<T>&> RoutedAnswer(Callback<const Result<T>&> done) {
    return AnswerRoute::Routed(AnswerKind::Database, std::move(done));
}

class RoutedDocuments final : public DocumentDatabase {
public:
    explicit RoutedDocuments(std::shared_ptr<DocumentDatabase> inner) : inner(std::move(inner)) {}

    // The result comes back by return value, not by callback, so there is no answer to route.
    std::string Check() override { return inner->Check(); }
    void Get(const DbPath& document, Answered<Document> done) override {
        inner->Get(document, RoutedAnswer(std::move(done)));
    }
    void GetCollection(const DbPath& collection, Answered<std::vector<Document>> done) override {
        inner->GetCollection(collection, RoutedAnswer(std::move(done)));
    }
    void Commit(const DbPath& document, DocumentWrite write, std::optional<std::string> revision,
                Answered<bool> done) override {
        inner->Commit(document, std::move(write), std::move(revision), RoutedAnswer(std::move(done)));
    }
    void WriteAside(const DbPath& document, DocumentWrite write, Finished done) override {
        inner->WriteAside(document, std::move(write), AnswerRoute::Routed(AnswerKind::Database, std::move(done)));
    }
    // The wrapped listener is called for each change, so every update enters Deliver afresh, not
    // just the first.
    Subscription Listen(const DbPath& document, Answered<Document> listener) override {
        return inner->Listen(document, RoutedAnswer(std::move(listener)));
    }
    Subscription ListenToCollection(const DbPath& collection, Answered<std::vector<Document>> listener) override {
        return inner->ListenToCollection(collection, RoutedAnswer(std::move(listener)));
    }

    // Public and constant so that RoutedHandle can tell which database this wrapper was made for.
    const std::shared_ptr<DocumentDatabase> inner;
};

class RoutedRealtime final : public RealtimeDatabase {
public:
    explicit RoutedRealtime(std::shared_ptr<RealtimeDatabase> inner) : inner(std::move(inner)) {}

    void Get(const DbPath& node, Answered<Snapshot> done) override { inner->Get(node, RoutedAnswer(std::move(done))); }
    void FindByPrefix(const DbPath& node, std::string field, std::string prefix, int limit,
                      Answered<std::vector<Snapshot>> done) override {
        inner->FindByPrefix(node, std::move(field), std::move(prefix), limit, RoutedAnswer(std::move(done)));
    }
    void GetLast(const DbPath& node, int count, Answered<std::vector<Snapshot>> done) override {
        inner->GetLast(node, count, RoutedAnswer(std::move(done)));
    }
    void UpdateChildren(const DbPath& node, ValueMap children, Finished done) override {
        inner->UpdateChildren(node, std::move(children), AnswerRoute::Routed(AnswerKind::Database, std::move(done)));
    }
    void Commit(const DbPath& node, Value value, std::optional<std::string> revision, Answered<bool> done) override {
        inner->Commit(node, std::move(value), std::move(revision), RoutedAnswer(std::move(done)));
    }
    Subscription Listen(const DbPath& node, Answered<Snapshot> listener) override {
        return inner->Listen(node, RoutedAnswer(std::move(listener)));
    }
    // Returns at once in the caller's own flow, so using the snapshot does not by itself count as
    // handling an answer.
    std::optional<Snapshot> TakeFound(const DbPath& node) override { return inner->TakeFound(node); }
    void Increment(const DbPath& node, Answered<Value> done) override {
        inner->Increment(node, RoutedAnswer(std::move(done)));
    }

    const std::shared_ptr<RealtimeDatabase> inner;
};

// The routed handle of the services' database, made again when the services put another in its place.
template <class Routed, class Database>
Database* RoutedHandle(const std::shared_ptr<Database>& current, std::shared_ptr<Routed>& routed) {
    if (!current) return nullptr;
    // Comparing the pointers keeps one wrapper for as long as the database stays the same. A swap
    // replaces the wrapper, so callers should fetch the handle again rather than store the raw
    // pointer.
    if (!routed || routed->inner != current) routed = std::make_shared<Routed>(current);
    return routed.get();
}

}

namespace AnswerRoute {

DocumentDatabase* Documents() {
    static std::shared_ptr<RoutedDocuments> routed;
    return RoutedHandle(Services::Get().documents, routed);
}

RealtimeDatabase* Realtime() {
    static std::shared_ptr<RoutedRealtime> routed;
    return RoutedHandle(Services::Get().realtime, routed);
}

void Deliver(AnswerKind kind, const std::function<void()>& handler) {
    Delivering().push_back(kind);
    struct Done {
        // Popping in a destructor keeps the stack balanced even if the handler leaves by an
        // exception. Otherwise later code would pass for part of an answer.
        ~Done() { Delivering().pop_back(); }
    } done;
    handler();
}

// Both conditions are needed: a window opened by the player's own action is not held back, nor is
// an answer that comes while no level or rescue scene is being left.
bool KeepsWhatShows() {
    // In a level an answer shows what it shows at once, as anywhere else. From the moment the player leaves one, what
    // opens goes with the level's windows, or does not open at all: that waits for home.
    return !Delivering().empty() &&
           IsAnyOf(std::string_view(SceneMgr::Leaving()), SceneName::kLevel, SceneName::kRescue);
}

void KeepForHome(std::string what, std::function<void()> show) {
    DebugEx::LogErrorFormat("An answer on the way out of a level keeps {0} for home", what);
    KeptShows().push_back({std::move(what), std::move(show)});
}

void ShowKept() {
    // The queue is emptied before the first show runs. A show that is kept again joins the new
    // queue and waits for the next call, without disturbing this loop.
    for (KeptShow& kept : std::exchange(KeptShows(), {})) kept.show();
}

const std::vector<std::string>& Kept() {
    // One list is refilled on each call, so a reference from an earlier call sees the new
    // contents. Copy it to compare two moments.
    static std::vector<std::string> names;
    names.clear();
    for (const KeptShow& kept : KeptShows()) names.push_back(kept.what);
    return names;
}

}
