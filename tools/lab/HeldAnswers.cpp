/*
 * Puts wrappers round the game's document and realtime databases, so that a test can delay or fail
 * their answers. Each wrapper sends the request on at once and gives the real database a callback
 * from Held, which finds the first live hold that matches the path and kind. That callback passes
 * the answer on, queues it in the hold's State, or turns it into a failure. LetGo empties the
 * queue, either when a test asks or when a step at the end of the frame finds the hold's condition
 * true. The holds are listed weakly, so a hold ends with its HeldAnswers object.
 */
#include "lab/HeldAnswers.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Frame.h"
#include "engine/core/Strings.h"
#include "game/core/GameMgr.h"
#include "game/home/MainScene.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"

#include <algorithm>

// Owned by its HeldAnswers; the list of holds and the wrapped callbacks keep weak pointers to it,
// so an answer that comes after the owner has gone simply passes.
struct HeldAnswers::State {
    std::vector<std::string> paths;
    std::vector<DatabaseCall> calls;
    // Stays true through an outage as well, since later answers must still be caught to be failed.
    bool holding = true;
    // An outage: every answer caught fails, until a release.
    bool failing = false;
    // Reads and writes count when they are asked, listens at each snapshot, so this can exceed the
    // number waiting before the database has answered.
    int caught = 0;
    // What each caught answer was to, in the order they came: its kind and its path.
    std::vector<std::string> caughtPaths;
    // Each answer that waits, as it arrives and as it fails.
    struct Waiting {
        Callback<> arrive;
        Callback<> fail;
    };
    std::vector<Waiting> waiting;
    // One condition at a time, empty when none is set; failWhen says whether it ends in a failure
    // or a release.
    std::function<bool()> when;
    bool failWhen = false;

    // A path matches itself and what lies below it, at a slash: "/a/b" catches "/a/b" and "/a/b/c"
    // but not "/a/bc". The character after the prefix can be read because an equal text has
    // already matched. An empty path catches everything, and so does an empty list of kinds.
    bool Catches(DatabaseCall call, const DbPath& at) const {
        if (!holding || (!calls.empty() && std::ranges::find(calls, call) == calls.end())) return false;
        const std::string& text = at.Text();
        return std::ranges::any_of(paths, [&](const std::string& path) {
            return path.empty() || text == path || (text.starts_with(path) && text[path.size()] == '/');
        });
    }

    // Ends the hold, or turns it into an outage that keeps catching. Either way a pending
    // condition is dropped, so it cannot fire later. The queue is taken out whole before its
    // answers are scheduled, so none is delivered twice, and of each pair only one callback is
    // used.
    void LetGo(bool failed) {
        holding = failed;
        failing = failed;
        when = nullptr;
        // As a service's answers arrive: on a frame, in the order they came.
        for (Waiting& answer : std::exchange(waiting, {}))
            ServiceLink::After(0, failed ? std::move(answer.fail) : std::move(answer.arrive));
    }
};

namespace {

std::vector<std::weak_ptr<HeldAnswers::State>>& Holds() {
    static std::vector<std::weak_ptr<HeldAnswers::State>> holds;
    return holds;
}

// The hold is chosen when the request is made, not when its answer comes: the oldest live match
// takes it, and a newer hold on the same path does not see it.
std::shared_ptr<HeldAnswers::State> HoldFor(DatabaseCall call, const DbPath& at) {
    for (const std::weak_ptr<HeldAnswers::State>& hold : Holds())
        if (const auto state = hold.lock(); state && state->Catches(call, at)) return state;
    return nullptr;
}

// The game's callback, or one that holds its answer while a hold catches the request. A listener's snapshot that
// waits is dropped once the listener has stopped.
template <class Answer>
Callback<const Answer&> Held(DatabaseCall call, const DbPath& at, Callback<const Answer&> done,
                             std::shared_ptr<Subscription> listening = nullptr) {
    const std::shared_ptr<HeldAnswers::State> hold = HoldFor(call, at);
    if (!hold) return done;
    // A listen is counted below, once for each snapshot, since one request brings many answers.
    if (call != DatabaseCall::Listen) {
        ++hold->caught;
        hold->caughtPaths.push_back(Format("{0} {1}", EnumName(call), at.Text()));
    }
    const std::weak_ptr<HeldAnswers::State> weak = hold;
    return Unowned([weak, call, at, done, listening](const Answer& answer) {
        const std::shared_ptr<HeldAnswers::State> state = weak.lock();
        // Asked again for each answer: a listener opened under a hold gets its snapshots directly
        // once that hold is released or gone.
        if (!state || !state->holding) return done(answer);
        if (call == DatabaseCall::Listen) {
            ++state->caught;
            state->caughtPaths.push_back(Format("{0} {1}", EnumName(call), at.Text()));
        }
        // Asked at delivery, not when the snapshot came, since the listener may stop while it
        // waits. Reads and writes have no subscription and always go through.
        const auto live = [listening] { return !listening || !listening->IsStopped(); };
        Callback<> fail = Unowned([done, live] {
            if (live()) done(Answer(Status::Faulted("no connection")));
        });
        // In an outage nothing queues: the real answer is dropped and the failure comes through
        // the service link, not from inside the database's own callback.
        if (state->failing) return ServiceLink::After(0, std::move(fail));
        state->waiting.push_back({.arrive = Unowned([done, answer, live] {
                                      if (live()) done(answer);
                                  }),
                                  .fail = std::move(fail)});
    });
}

// Forwards every call to the real database and wraps only the callback. A write that a hold fails
// has still been passed on, so the database may hold what the game was told had failed.
class HeldDocuments final : public DocumentDatabase {
public:
    explicit HeldDocuments(std::shared_ptr<DocumentDatabase> inner) : inner(std::move(inner)) {}

    std::string Check() override { return inner->Check(); }
    void Get(const DbPath& document, Answered<Document> done) override {
        inner->Get(document, Held(DatabaseCall::Read, document, std::move(done)));
    }
    void GetCollection(const DbPath& collection, Answered<std::vector<Document>> done) override {
        inner->GetCollection(collection, Held(DatabaseCall::Read, collection, std::move(done)));
    }
    void Commit(const DbPath& document, DocumentWrite write, std::optional<std::string> revision,
                Answered<bool> done) override {
        inner->Commit(document, std::move(write), std::move(revision),
                      Held(DatabaseCall::Write, document, std::move(done)));
    }
    void WriteAside(const DbPath& document, DocumentWrite write, Finished done) override {
        inner->WriteAside(document, std::move(write), Held(DatabaseCall::Write, document, std::move(done)));
    }
    Subscription Listen(const DbPath& document, Answered<Document> listener) override {
        // The callback needs the subscription that Listen has yet to return, so both share this
        // object, which is filled in once the call returns.
        const auto listening = std::make_shared<Subscription>();
        *listening = inner->Listen(document, Held(DatabaseCall::Listen, document, std::move(listener), listening));
        return *listening;
    }
    Subscription ListenToCollection(const DbPath& collection, Answered<std::vector<Document>> listener) override {
        const auto listening = std::make_shared<Subscription>();
        *listening = inner->ListenToCollection(collection,
                                               Held(DatabaseCall::Listen, collection, std::move(listener), listening));
        return *listening;
    }

private:
    std::shared_ptr<DocumentDatabase> inner;
};

class HeldRealtime final : public RealtimeDatabase {
public:
    explicit HeldRealtime(std::shared_ptr<RealtimeDatabase> inner) : inner(std::move(inner)) {}

    void Get(const DbPath& node, Answered<Snapshot> done) override {
        inner->Get(node, Held(DatabaseCall::Read, node, std::move(done)));
    }
    // Caught by the node alone; the field and the prefix play no part in the match.
    void FindByPrefix(const DbPath& node, std::string field, std::string prefix, int limit,
                      Answered<std::vector<Snapshot>> done) override {
        inner->FindByPrefix(node, std::move(field), std::move(prefix), limit,
                            Held(DatabaseCall::Read, node, std::move(done)));
    }
    void GetLast(const DbPath& node, int count, Answered<std::vector<Snapshot>> done) override {
        inner->GetLast(node, count, Held(DatabaseCall::Read, node, std::move(done)));
    }
    void UpdateChildren(const DbPath& node, ValueMap children, Finished done) override {
        inner->UpdateChildren(node, std::move(children), Held(DatabaseCall::Write, node, std::move(done)));
    }
    void Commit(const DbPath& node, Value value, std::optional<std::string> revision, Answered<bool> done) override {
        inner->Commit(node, std::move(value), std::move(revision), Held(DatabaseCall::Write, node, std::move(done)));
    }
    Subscription Listen(const DbPath& node, Answered<Snapshot> listener) override {
        const auto listening = std::make_shared<Subscription>();
        *listening = inner->Listen(node, Held(DatabaseCall::Listen, node, std::move(listener), listening));
        return *listening;
    }
    // Returns its result directly, so there is no callback to hold and no hold affects it.
    std::optional<Snapshot> TakeFound(const DbPath& node) override { return inner->TakeFound(node); }
    // Counts as a write although it answers with a value, so a hold on reads alone lets it pass.
    void Increment(const DbPath& node, Answered<Value> done) override {
        inner->Increment(node, Held(DatabaseCall::Write, node, std::move(done)));
    }

private:
    std::shared_ptr<RealtimeDatabase> inner;
};

// The game reads its databases from the services at every request, so the holding ones stand in their place from
// the first hold on, for the rest of the run; with no hold they pass every answer as it comes.
void StandInForTheDatabases() {
    Services* services = Services::IfMade();
    if (!services) Fail("answers are held once the game has made its services");
    // The cast keeps a second hold from wrapping the wrapper, which would catch and count each
    // request twice. A database that is not there is left alone.
    if (services->documents && !std::dynamic_pointer_cast<HeldDocuments>(services->documents))
        services->documents = std::make_shared<HeldDocuments>(services->documents);
    if (services->realtime && !std::dynamic_pointer_cast<HeldRealtime>(services->realtime))
        services->realtime = std::make_shared<HeldRealtime>(services->realtime);
}

void LetHeldAnswersGoWhenDue() {
    // Goes through a copy, since a condition may make a new hold and so grow the list during the
    // loop. The locked pointer keeps the state alive should the condition destroy its owner.
    for (const std::weak_ptr<HeldAnswers::State>& hold : std::vector(Holds())) {
        const auto state = hold.lock();
        if (state && state->when && state->when()) state->LetGo(state->failWhen);
    }
    std::erase_if(Holds(), [](const std::weak_ptr<HeldAnswers::State>& hold) { return hold.expired(); });
}

}

FRAME_STEP(EndOfFrame, LetHeldAnswersGoWhenDue);

HeldAnswers::HeldAnswers(std::string path, std::vector<DatabaseCall> calls)
    : HeldAnswers(std::vector{std::move(path)}, std::move(calls)) {}

HeldAnswers::HeldAnswers(std::vector<std::string> paths, std::vector<DatabaseCall> calls)
    : state(std::make_shared<State>()) {
    StandInForTheDatabases();
    // Brings each path to the form that Catches compares: "cups/a/" becomes "/cups/a". With its
    // last slash kept, a path would miss everything below it.
    for (std::string& path : paths) {
        if (!path.empty() && !path.starts_with('/')) path.insert(0, "/");
        while (path.size() > 1 && path.ends_with('/')) path.pop_back();
        // The root becomes the empty path, which catches all; as "/" it would match no child,
        // since Catches looks for a slash after the prefix.
        if (path == "/") path.clear();
    }
    state->paths = std::move(paths);
    state->calls = std::move(calls);
    Holds().push_back(state);
}

// The scheduled callbacks carry their own answers, so they still arrive after the state has gone.
HeldAnswers::~HeldAnswers() { state->LetGo(false); }

int HeldAnswers::Caught() const { return state->caught; }
const std::vector<std::string>& HeldAnswers::CaughtAnswers() const { return state->caughtPaths; }
int HeldAnswers::Waiting() const { return int(state->waiting.size()); }
// True during an outage too; only a release makes it false.
bool HeldAnswers::IsHolding() const { return state->holding; }

void HeldAnswers::Release() { state->LetGo(false); }
void HeldAnswers::Fail() { state->LetGo(true); }

// Replaces any condition set before, one from FailWhen included, and ends an outage if one is on
// when it comes true.
void HeldAnswers::ReleaseWhen(std::function<bool()> when) {
    state->when = std::move(when);
    state->failWhen = false;
}

void HeldAnswers::FailWhen(std::function<bool()> when) {
    state->when = std::move(when);
    state->failWhen = true;
}

// For example "the answers to Read of /cups: 2 caught, 1 waiting", followed by ", failing" in an
// outage or ", let go" after a release. The empty path is shown as "/".
std::string HeldAnswers::Describe() const {
    std::vector<std::string> kinds;
    for (const DatabaseCall call : state->calls) kinds.push_back(EnumName(call));
    std::vector<std::string> paths;
    for (const std::string& path : state->paths) paths.push_back(path.empty() ? "/" : path);
    return Format("the answers to {0} of {1}: {2} caught, {3} waiting{4}",
                  kinds.empty() ? "every request" : Strings::Join(kinds, ", "), Strings::Join(paths, " "),
                  state->caught, state->waiting.size(),
                  state->failing   ? ", failing"
                  : state->holding ? ""
                                   : ", let go");
}

// A display list with something in it is the sign that the checks were made; with no home scene
// the answer is false.
bool HomeQueueChecked() {
    const Ref<MainScene> scene = MainScene::Instance();
    return scene && !scene->DisplayList().empty();
}

// The flag is GameMgr's and not the scene's, so it counts only while a home scene exists.
bool HomeWalkEnded() { return MainScene::Instance() && GameMgr::PopAlertOver; }
