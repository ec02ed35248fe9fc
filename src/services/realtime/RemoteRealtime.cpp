// The realtime database of larkbloom-server.
#include "services/realtime/RealtimeDatabase.h"
#include "services/remote/RemoteCalls.h"

namespace {

// An invalid path goes as one that the server refuses.
std::string PathText(const DbPath& path) { return path.IsValid() ? path.Text() : "//"; }

bool IsHeld(const Value& answer) { return answer.Member("held") == Value(true); }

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
        RemoteCalls::Ask<bool>(Service::Realtime, Unowned([done](const Result<bool>& updated) { done(updated); }),
                               RemoteCalls::Request<bool>(link, Op::UpdateChildren,
                                                          {{"path", PathText(node)}, {"children", std::move(children)}},
                                                          [](const Value&) { return true; }),
                               RemoteCalls::RemoteListeners::AfterWrite());
    }

    void Commit(const DbPath& node, Value value, std::optional<std::string> revision, Answered<bool> done) override {
        ValueMap request{{"path", PathText(node)}, {"value", std::move(value)}};
        if (revision) request["revision"] = *revision;
        RemoteCalls::Ask<bool>(Service::Realtime, done,
                               RemoteCalls::Request<bool>(link, Op::CommitNode, request, IsHeld),
                               RemoteCalls::RemoteListeners::AfterWrite());
    }

    Subscription Listen(const DbPath& node, Answered<Snapshot> listener) override {
        return listeners->Add<Snapshot>(Op::ListenNode, Op::GetNode, {{"path", PathText(node)}}, listener,
                                        [node](const Value& answer) { return Wire::SnapshotOf(node, answer); });
    }

private:
    void AskForChildren(Op op, ValueMap request, const DbPath& node, Answered<std::vector<Snapshot>> done) {
        RemoteCalls::Ask<std::vector<Snapshot>>(
            Service::Realtime, done,
            RemoteCalls::Request<std::vector<Snapshot>>(
                link, op, std::move(request), [node](const Value& answer) { return Wire::ChildrenOf(node, answer); }));
    }

    std::shared_ptr<RemoteLink> link;
    std::shared_ptr<RemoteCalls::RemoteListeners> listeners =
        std::make_shared<RemoteCalls::RemoteListeners>(Service::Realtime, link);
};

}

std::shared_ptr<RealtimeDatabase> MakeRemoteRealtime(std::shared_ptr<RemoteLink> link) {
    return std::make_shared<RemoteRealtime>(std::move(link));
}
