// Delayed calls. One runs in the first later frame that reaches its time; equal times run in scheduling order.
#pragma once

#include "engine/core/Callback.h"

class Node;

// Tests true while the call is pending. Stale and empty handles are harmless.
class DelayHandle {
public:
    DelayHandle() = default;
    DelayHandle(std::nullptr_t) {}
    explicit DelayHandle(uint64_t id) : id(id) {}

    bool IsPending() const;
    explicit operator bool() const { return IsPending(); }
    void Cancel() const;
    // Runs the call here and now, in place of later.
    void Complete() const;

    uint64_t Id() const { return id; }
    bool operator==(const DelayHandle&) const = default;

private:
    uint64_t id = 0;
};

// In game time. Whether the call still runs is up to the callback's own owner.
DelayHandle Delay(float seconds, Callback<> callback);
// Also bound to a node: dropped when that is destroyed (not when it is hidden or pooled), and by CancelDelays.
DelayHandle Delay(Ref<Node> node, float seconds, Callback<> callback);

// The same, ignoring the time scale.
DelayHandle DelayUnscaled(float seconds, Callback<> callback);
DelayHandle DelayUnscaled(Ref<Node> node, float seconds, Callback<> callback);

// Drops the calls bound to the node.
void CancelDelays(Ref<Node> node);
// Runs them here and now.
void CompleteDelays(Ref<Node> node);
// Drops every pending call, the engine's and the services' included.
void CancelAllDelays();
// Drops every call that is bound to some node.
void CancelBoundDelays();
size_t PendingDelayCount();
