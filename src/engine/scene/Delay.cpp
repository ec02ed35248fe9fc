/*
 * Keeps all delayed calls in one list sorted by id and runs the due ones in a frame step. A handle
 * holds just an id, which is looked up anew at each use, so a stale one finds nothing. Running or
 * cancelling a call only empties its callback; RunDelayedCalls removes the entry later, which
 * keeps indexes steady while callbacks schedule and cancel others.
 */
#include "engine/scene/Delay.h"

#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

namespace {

struct DelayedCall {
    uint64_t id;
    double due;
    int scheduledInFrame;
    bool unscaled;
    ObjectId node;
    Callback<> callback; // empty once run or cancelled

    bool IsPending() const { return callback && (!node.IsSet() || node.IsAlive()); }
};

// Ordered by id. Entries are only emptied during a frame, and removed in one sweep.
std::vector<DelayedCall>& DelayedCalls() {
    static auto& calls = *new std::vector<DelayedCall>;
    return calls;
}

DelayHandle ScheduleCall(ObjectId node, float seconds, bool unscaled, Callback<> callback) {
    static uint64_t lastId = 0;
    const double now = unscaled ? Time::PreciseUnscaledNow() : Time::PreciseNow();
    // Ids only rise, so appending keeps the list sorted for the binary search. The first is 1, so
    // the 0 of an empty handle matches no call.
    DelayedCalls().push_back({++lastId, now + seconds, Time::FrameCount(), unscaled, node, std::move(callback)});
    return DelayHandle(lastId);
}

// The pointer holds only until the next ScheduleCall, which may move the list.
DelayedCall* FindPendingCall(uint64_t id) {
    const auto found = std::ranges::lower_bound(DelayedCalls(), id, {}, &DelayedCall::id);
    return found != DelayedCalls().end() && found->id == id && found->IsPending() ? &*found : nullptr;
}

// By index: dropping a callback can release an object that schedules or cancels others.
template <class Test, class Action>
void ForEachCall(Test test, Action action) {
    // The count is taken once, so calls that the action schedules are not visited.
    for (size_t i = 0, count = DelayedCalls().size(); i < count; ++i) {
        if (test(DelayedCalls()[i])) (DelayHandle(DelayedCalls()[i].id).*action)();
    }
}

void RunDelayedCalls() {
    // (how long until it is due, id): the most overdue first, then in scheduling order.
    static std::vector<std::pair<int64_t, uint64_t>> dueCalls;
    dueCalls.clear();
    const double clocks[] = {Time::PreciseNow(), Time::PreciseUnscaledNow()};
    const int frame = Time::FrameCount();
    bool anySpent = false;
    for (const DelayedCall& call : DelayedCalls()) {
        const double remaining = call.due - clocks[call.unscaled];
        anySpent |= !call.IsPending();
        // A call made in frame 10 with a delay of 0 is due at once but waits for frame 11.
        if (remaining > Time::kTolerance || call.scheduledInFrame == frame) continue;
        // Rounded to whole tolerances, so that tiny differences do not decide the order: -3.1 and
        // -2.9 tolerances both become -3, and the lower id goes first.
        dueCalls.emplace_back(std::llround(remaining / Time::kTolerance), call.id);
    }
    std::ranges::sort(dueCalls);
    // Looked up by id, since an earlier callback may have cancelled this call or moved the list.
    for (const auto& [remaining, id] : dueCalls) Guard("delayed call", [&] { DelayHandle(id).Complete(); });

    if (!anySpent && dueCalls.empty()) return;
    std::vector<Callback<>> orphans; // released after the sweep
    for (DelayedCall& call : DelayedCalls()) {
        // The callback of a dead node is moved out, because releasing it here could schedule a
        // call and grow the list during the walk.
        if (call.callback && !call.IsPending()) orphans.push_back(std::move(call.callback));
    }
    std::erase_if(DelayedCalls(), [](const DelayedCall& call) { return !call.callback; });
}

}

FRAME_STEP(Delays, RunDelayedCalls);

bool DelayHandle::IsPending() const { return FindPendingCall(id) != nullptr; }

void DelayHandle::Cancel() const {
    if (DelayedCall* call = FindPendingCall(id)) std::exchange(call->callback, nullptr);
}

void DelayHandle::Complete() const {
    // Emptied before it runs, so a callback that completes its own handle does not run twice.
    if (DelayedCall* call = FindPendingCall(id)) std::exchange(call->callback, nullptr)();
}

DelayHandle Delay(float seconds, Callback<> callback) { return ScheduleCall({}, seconds, false, std::move(callback)); }

DelayHandle Delay(Ref<Node> node, float seconds, Callback<> callback) {
    // An empty node schedules nothing and gives an empty handle.
    return node ? ScheduleCall(node.Id(), seconds, false, std::move(callback)) : DelayHandle();
}

DelayHandle DelayUnscaled(float seconds, Callback<> callback) {
    return ScheduleCall({}, seconds, true, std::move(callback));
}

DelayHandle DelayUnscaled(Ref<Node> node, float seconds, Callback<> callback) {
    return node ? ScheduleCall(node.Id(), seconds, true, std::move(callback)) : DelayHandle();
}

void CancelDelays(Ref<Node> node) {
    if (node) ForEachCall([&](const DelayedCall& call) { return call.node == node.Id(); }, &DelayHandle::Cancel);
}

void CompleteDelays(Ref<Node> node) {
    // These run in scheduling order, whatever their due times.
    if (node) ForEachCall([&](const DelayedCall& call) { return call.node == node.Id(); }, &DelayHandle::Complete);
}

void CancelAllDelays() {
    ForEachCall([](const DelayedCall&) { return true; }, &DelayHandle::Cancel);
}

void CancelBoundDelays() {
    ForEachCall([](const DelayedCall& call) { return call.node.IsSet(); }, &DelayHandle::Cancel);
}

size_t PendingDelayCount() { return std::ranges::count_if(DelayedCalls(), &DelayedCall::IsPending); }
