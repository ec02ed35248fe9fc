// The realtime database of larkbloom-server.
#include "services/realtime/RealtimeDatabase.h"
#include "services/remote/RemoteCalls.h"

#include <map>
#include <mutex>

namespace {

// An invalid path goes as one that the server refuses.
std::string PathText(const DbPath& path) { return path.IsValid() ? path.Text() : "//"; }

// Sends each operation to the server as a request over the link and turns the answer into
// snapshots, which take their paths from the node that was asked for. Writes also pass AfterWrite
// along, which reads do not. Commit and TakeFound work as a pair through `found`: what a refused
// commit brings back is the next attempt's reading.
class RemoteRealtime final : public RealtimeDatabase {
public:
    explicit RemoteRealtime(std::shared_ptr<RemoteLink> link) : link(std::move(link)) {}

    void Get(const DbPath& node, Answered<Snapshot> done) override {
        RemoteCalls::Ask<Snapshot>(
            Service::Realtime, done,
            RemoteCalls::Request<Snapshot>(link, Op::GetNode, {{"path", PathText(node)}},
                                           [node](const Value& answer) { return Wire::SnapshotOf(node, answer); }));
    }

    void FindByPrefix(const DbPath& node, std::string field, std::string prefix, int limit,
                      Answered<std::vector<Snapshot>> done) override {
        AskForChildren(Op::FindByPrefix,
                       {{"path", PathText(node)}, {"field", field}, {"prefix", prefix}, {"limit", limit}}, node, done);
    }

    void GetLast(const DbPath& node, int count, Answered<std::vector<Snapshot>> done) override {
        AskForChildren(Op::GetLast, {{"path", PathText(node)}, {"count", count}}, node, done);
    }

    void UpdateChildren(const DbPath& node, ValueMap children, Finished done) override {
        // What the answer holds is not looked at: an update that is answered without failure has
        // been made whole, so only the status matters to `done`.
        RemoteCalls::Ask<bool>(Service::Realtime, Unowned([done](const Result<bool>& updated) { done(updated); }),
                               RemoteCalls::Request<bool>(link, Op::UpdateChildren,
                                                          {{"path", PathText(node)}, {"children", std::move(children)}},
                                                          [](const Value&) { return true; }),
                               RemoteCalls::RemoteListeners::AfterWrite());
    }

    void Commit(const DbPath& node, Value value, std::optional<std::string> revision, Answered<bool> done) override {
        ValueMap request{{"path", PathText(node)}, {"value", std::move(value)}};
        // Without a revision the request has no such key at all, which asks for a write whatever
        // is stored there.
        if (revision) request["revision"] = *revision;
        // A commit that did not hold comes back with what it found, for the transaction's next attempt.
        const auto held = [found = this->found, node](const Value& answer) {
            // Anything but a true `held` counts as a commit that did not hold, which is an answer
            // of false and not a failure.
            if (answer.Member("held") == Value(true)) return true;
            // Put comes before the false is handed on, so that the snapshot is already there when
            // the transaction tries again and calls TakeFound. An answer without a map in `found`
            // leaves nothing, and the next attempt asks the server with Get.
            if (answer.Member("found").IsMap()) found->Put(node, Wire::SnapshotOf(node, answer.Member("found")));
            return false;
        };
        RemoteCalls::Ask<bool>(Service::Realtime, done, RemoteCalls::Request<bool>(link, Op::CommitNode, request, held),
                               RemoteCalls::RemoteListeners::AfterWrite());
    }

    // One request in place of the read and the commit of the base's transaction; the new value is
    // the one that the server answers, not one worked out here.
    void Increment(const DbPath& node, Answered<Value> done) override {
        RemoteCalls::Ask<Value>(Service::Realtime, done,
                                RemoteCalls::Request<Value>(link, Op::IncrementNode, {{"path", PathText(node)}},
                                                            [](const Value& answer) { return answer.Member("value"); }),
                                RemoteCalls::RemoteListeners::AfterWrite());
    }

    std::optional<Snapshot> TakeFound(const DbPath& node) override { return found->Take(node); }

    Subscription Listen(const DbPath& node, Answered<Snapshot> listener) override {
        return listeners->Add<Snapshot>(Op::ListenNode, Op::GetNode, {{"path", PathText(node)}}, listener,
                                        [node](const Value& answer) { return Wire::SnapshotOf(node, answer); });
    }

private:
    // The common part of FindByPrefix and GetLast, which differ only in their op and request. The
    // node is captured by value because the answer is read after this call has returned.
    void AskForChildren(Op op, ValueMap request, const DbPath& node, Answered<std::vector<Snapshot>> done) {
        RemoteCalls::Ask<std::vector<Snapshot>>(
            Service::Realtime, done,
            RemoteCalls::Request<std::vector<Snapshot>>(
                link, op, std::move(request), [node](const Value& answer) { return Wire::ChildrenOf(node, answer); }));
    }

    // Answers come on workers; the transactions take them on the main thread.
    class Found {
    public:
        void Put(const DbPath& node, Snapshot snapshot) {
            const std::lock_guard lock(mutex);
            // One snapshot for each path, the newest: when two commits of the same node are
            // refused in turn, the second one's finding replaces the first's.
            snapshots.insert_or_assign(node.Text(), std::move(snapshot));
        }
        std::optional<Snapshot> Take(const DbPath& node) {
            const std::lock_guard lock(mutex);
            const auto taken = snapshots.find(node.Text());
            if (taken == snapshots.end()) return std::nullopt;
            Snapshot snapshot = std::move(taken->second);
            // Taken once and then forgotten, so a second Take of the node finds nothing and its
            // transaction reads afresh. A snapshot that has grown old before it is taken costs one
            // more attempt, since the commit under its revision will not hold.
            snapshots.erase(taken);
            return snapshot;
        }

    private:
        std::mutex mutex;
        std::map<std::string, Snapshot> snapshots;
    };

    std::shared_ptr<RemoteLink> link;
    // Shared with the lambdas of the commits under way, so that an answer that comes after the
    // database is gone still has a place to be put.
    std::shared_ptr<Found> found = std::make_shared<Found>();
    // Must stay below `link`: members are initialised in the order of their declaration, and this
    // one is made from the link.
    std::shared_ptr<RemoteCalls::RemoteListeners> listeners =
        std::make_shared<RemoteCalls::RemoteListeners>(Service::Realtime, link);
};

}

std::shared_ptr<RealtimeDatabase> MakeRemoteRealtime(std::shared_ptr<RemoteLink> link) {
    return std::make_shared<RemoteRealtime>(std::move(link));
}
