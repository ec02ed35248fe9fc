/*
 * Brings the world up to date in one chain of asynchronous steps: reads fill a store in memory,
 * Jobs::RunAll works on that store, and its recorded writes then go out one after another. The
 * steps share one Run, whose list grows while it is worked through, since the roots decide what
 * else is read and the jobs decide what is written. Continue starts the next step; Then goes on to
 * it or ends the run at the first failure. Start keeps a loop of such runs going, with the wait
 * counted from the end of one run.
 */
#include "services/jobs/EmbeddedJobs.h"

#include "engine/core/Log.h"
#include "services/Services.h"
#include "services/auth/LocalAccounts.h"
#include "services/core/ServiceLink.h"
#include "services/documents/DocumentDatabase.h"
#include "services/jobs/Jobs.h"
#include "services/jobs/MemoryJobStore.h"
#include "services/jobs/Population.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/WireNames.h"

namespace {

// What the jobs read: the roots first, and the documents after them (a team's document is made before its nodes).
const char* const kRoots[] = {WireNames::kTeams, WireNames::kTeamData, WireNames::kUserData, WireNames::kUserRankData,
                              WireNames::kLadderRows};
const std::string kCollections[] = {
    WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams, WireNames::kTeamsFolder}),
    WireNames::PathOf({"", WireNames::kTeamData})};

struct Run {
    int64_t now = 0;
    const Population* population = nullptr;
    Finished done;
    MemoryJobStore store;
    std::vector<std::function<void(Finished)>> steps;
    // The step to start next. It is moved on before that step runs, so it also marks where a
    // running step can insert others to follow it.
    size_t next = 0;
};

void Continue(const std::shared_ptr<Run>& run);

// The jobs' own handles, which the rules of the game alone do not judge.
DocumentDatabase& JobDocuments() {
    const Services& services = Services::Get();
    return services.jobDocuments ? *services.jobDocuments : *services.documents;
}
RealtimeDatabase& JobRealtime() {
    const Services& services = Services::Get();
    return services.jobRealtime ? *services.jobRealtime : *services.realtime;
}

// A failed step ends the run: the steps behind it are not started, while writes already stored
// stay.
Finished Then(const std::shared_ptr<Run>& run) {
    return Unowned([run](const Status& status) {
        if (!status.Ok()) {
            Log::Info("The jobs wait for the next run: {0}", status.error);
            return run->done(status);
        }
        Continue(run);
    });
}

void Continue(const std::shared_ptr<Run>& run) {
    if (run->next == run->steps.size()) return run->done(Status());
    // Copied, not referred to: a running step may add to the list, which can move its elements.
    // The index moves first because a step that finishes at once comes back here before step()
    // returns.
    const auto step = run->steps[run->next++];
    step(Then(run));
}

void ReadNode(const std::shared_ptr<Run>& run, const DbPath& node) {
    run->steps.push_back([run, node](Finished next) {
        JobRealtime().Get(node, Unowned([run, node, next](const Result<Snapshot>& read) {
                              if (read.Ok()) run->store.Put(node, read.value.value);
                              next(read);
                          }));
    });
}

std::function<void(Finished)> CollectionRead(const std::shared_ptr<Run>& run, const DbPath& collection) {
    return [run, collection](Finished next) {
        JobDocuments().GetCollection(collection,
                                     Unowned([run, collection, next](const Result<std::vector<Document>>& read) {
                                         if (read.Ok()) run->store.Hold(collection, read.value);
                                         next(read);
                                     }));
    };
}

void Store(const MemoryJobStore::Write& write, Finished next) {
    using Kind = MemoryJobStore::Write::Kind;
    switch (write.kind) {
    case Kind::Document:
        return JobDocuments().Commit(write.path, write.document, write.revision,
                                     Unowned([next](const Result<bool>& done) { next(done); }));
    case Kind::Nodes: return JobRealtime().UpdateChildren(write.path, write.children, next);
    case Kind::Replace:
        // A node that moved since the jobs read it keeps what a player wrote, and what the jobs would have written
        // after it on what they read (a notice under a number a game drew meanwhile) waits for the next run.
        return JobRealtime().RunTransaction(write.path,
                                            Unowned([expected = write.expected, value = write.value](const Value& old) {
                                                return old == expected ? value : old;
                                            }),
                                            Unowned([next, value = write.value](const Result<Value>& done) {
                                                // With 4 expected and 5 to write, a node that now
                                                // holds 6 comes back as 6, so the run ends here and
                                                // the writes behind this one are not sent. A node
                                                // that holds 5 by then passes as written.
                                                if (done.Ok() && done.value != value)
                                                    return next(Status::Faulted("it moved since the jobs read it"));
                                                next(done);
                                            }));
    }
}

// Once the jobs have run on what was read.
void RunJobs(const std::shared_ptr<Run>& run) {
    // Queued behind the reads. The writes are not known until the jobs have run, so this step adds
    // them to the end of the list, where Continue finds them.
    run->steps.push_back([run](Finished next) {
        Jobs::RunAll(run->store, run->now, run->population);
        for (const MemoryJobStore::Write& write : run->store.Writes())
            run->steps.push_back([write](Finished stored) { Store(write, stored); });
        // Once their saves are written: from then on nobody writes them, and no install counts them as its own.
        run->steps.push_back([run](Finished reserved) {
            const auto accounts = std::dynamic_pointer_cast<LocalAccounts>(Services::Get().signIn);
            if (accounts && Services::Get().settings.server.empty()) {
                for (const std::string& account : run->store.Reserved()) accounts->Reserve(account);
            }
            reserved(Status());
        });
        next(Status());
    });
}

// Set by Start and cleared by Schedule once it finds the jobs switched off. Switched off and on
// again within one wait, the loop goes on and Start adds no second one.
bool isRunning = false;

void Schedule(std::shared_ptr<std::function<int64_t()>> now,
              std::shared_ptr<const std::optional<Population>> population) {
    if (!EmbeddedJobs::Enabled()) {
        isRunning = false;
        return;
    }
    // The callback holds the population, so the bare pointer stays good for the whole run. It
    // passes over the status: a failed run is followed by the next one too.
    EmbeddedJobs::RunOnce((*now)(), *population ? &**population : nullptr, Unowned([now, population](const Status&) {
                              ServiceLink::After(EmbeddedJobs::kInterval,
                                                 Unowned([now, population] { Schedule(now, population); }));
                          }));
}

}

namespace EmbeddedJobs {

bool& Enabled() {
    static bool enabled = true;
    return enabled;
}

void Start(std::function<int64_t()> now) {
    if (!Enabled() || std::exchange(isRunning, true)) return;
    Schedule(std::make_shared<std::function<int64_t()>>(std::move(now)),
             std::make_shared<const std::optional<Population>>(Population::Load()));
}

void RunOnce(int64_t nowMs, const Population* population, Finished done) {
    const auto run = std::make_shared<Run>();
    run->now = nowMs;
    run->population = population;
    run->done = std::move(done);
    for (const char* root : kRoots) ReadNode(run, DbPath(root));
    for (const std::string& collection : kCollections) run->steps.push_back(CollectionRead(run, DbPath(collection)));
    // The ladder weeks and the groups that the roots name, read next.
    run->steps.push_back([run](Finished next) {
        std::vector<DbPath> collections =
            Jobs::GroupCollections(run->store.ReadNode(DbPath(WireNames::kTeams)), run->now);
        const Value weeks = run->store.ReadNode(DbPath(WireNames::kLadderRows));
        if (weeks.IsMap()) {
            for (const auto& [issue, copies] : weeks.AsMap())
                collections.push_back(
                    DbPath(WireNames::PathOf({"", WireNames::kRanks, WireNames::kLadderBoards})).Child(issue));
        }
        // The five roots and two collections are steps 0 to 6 and this one is step 7, so `next` is
        // 8 here: the reads go in before the jobs' step, which stood at 8 and moves back.
        auto at = run->steps.begin() + std::ptrdiff_t(run->next);
        for (const DbPath& collection : collections) {
            // The paths hold keys found in the data, so one that makes no valid path is passed
            // over. Stepping past each insert keeps the reads in order and takes up the iterator
            // that insert renews.
            if (collection.IsValid()) at = std::next(run->steps.insert(at, CollectionRead(run, collection)));
        }
        next(Status());
    });
    RunJobs(run);
    Continue(run);
}

}
