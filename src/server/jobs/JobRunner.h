// The jobs of larkbloom-server: every so often, on a thread of their own, and on one server at a time of all those on
// the same database.
#pragma once

#include "server/store/Store.h"
#include "services/jobs/JobStore.h"
#include "services/jobs/Population.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The jobs' view of the server's store.
class StoreJobStore final : public JobStore {
public:
    explicit StoreJobStore(Store& store) : store(store) {}

    Document ReadDocument(const DbPath& document) override { return store.GetDocument(document); }
    std::vector<Document> ReadCollection(const DbPath& collection) override { return store.GetCollection(collection); }
    Value ReadNode(const DbPath& node) override { return store.GetNode(node).value; }
    ValueMap ReadEach(const DbPath& node, std::string_view name) override;
    bool WriteDocument(const DbPath& document, const DocumentWrite& write,
                       const std::optional<std::string>& revision = {}) override {
        return store.CommitDocument(document, write, revision);
    }
    void UpdateNodes(const DbPath& node, const ValueMap& children) override { store.UpdateChildren(node, children); }
    bool ReplaceNode(const DbPath& node, const Value& expected, const Value& value) override;
    void Reserve(const std::string& account) override;

private:
    Store& store;
};

class JobRunner {
public:
    using Clock = std::function<int64_t()>;

    // Runs every `intervalSeconds` (none when it is 0), the first time at once.
    JobRunner(Store& store, int intervalSeconds, std::optional<Population> population, Clock now = {});
    ~JobRunner();
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    // One run now, on the calling thread; false when another server's runner holds the jobs.
    bool RunNow();

private:
    void Loop(int intervalSeconds);

    Store& store;
    std::optional<Population> population;
    Clock now;
    std::mutex mutex;
    std::condition_variable wake;
    bool isStopping = false;
    std::thread thread;
};
