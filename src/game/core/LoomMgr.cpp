/*
 * Passes work between threads through two locked queues, which DrainLoom empties once a frame.
 * Immediate actions run until their queue is empty; delayed ones move to a list that only the
 * drain touches and count down there by the frame's delta. A std::exception from an action is
 * reported through Fault, and the actions after it still run.
 */
#include "game/core/LoomMgr.h"

#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Jobs.h"
#include "engine/core/Time.h"

#include <deque>
#include <mutex>

namespace LoomMgr {

namespace {

template <class T>
class SharedQueue {
public:
    void Push(T item) {
        const std::scoped_lock lock(mutex);
        items.push_back(std::move(item));
    }

    // Moves the item out and releases the lock before the caller uses it, so a running action can
    // push to the queue it came from without a deadlock.
    std::optional<T> Pop() {
        const std::scoped_lock lock(mutex);
        if (items.empty()) return std::nullopt;
        std::optional<T> first = std::move(items.front());
        items.pop_front();
        return first;
    }

private:
    std::mutex mutex;
    std::deque<T> items;
};

struct QueuedAction {
    Callback<> action;
    std::source_location caller;
};

struct DelayAction {
    float delayTime = 0;
    Callback<> action;
};

SharedQueue<QueuedAction> actions;
SharedQueue<DelayAction> delayDatas;
std::vector<DelayAction> delayDatasMain;

void RunQueuedActions() {
    while (const std::optional<QueuedAction> next = actions.Pop()) {
        try {
            next->action();
        } catch (const std::exception& error) {
            Fault("支线程到主线程的委托报错 Target:{0} Method:{1} Error:{2}", next->caller.file_name(),
                  next->caller.function_name(), error.what());
        }
    }
}

void RunDueActions() {
    while (std::optional<DelayAction> next = delayDatas.Pop()) delayDatasMain.push_back(std::move(*next));
    // An entry counts down in the frame it is collected: a delay of 0.05 with frames of 0.02 runs
    // in the third. A delayed action queued from here lands in delayDatas, so this list does not
    // grow while it is walked.
    for (DelayAction& entry : delayDatasMain) {
        entry.delayTime -= Time::Delta();
        if (entry.delayTime > 0) continue;
        try {
            entry.action();
        } catch (const std::exception& error) {
            Fault("支线程到主线程的计时委托报错:{0}", error.what());
        }
    }
    // The same test as in the loop, so an entry that threw is dropped too and does not run again.
    std::erase_if(delayDatasMain, [](const DelayAction& entry) { return !(entry.delayTime > 0); });
}

// Its name sorts after the delivery of jobs, so what a worker queued is seen in the frame in which its job ends.
void DrainLoom() {
    RunQueuedActions();
    RunDueActions();
}

FRAME_STEP(Arrivals, DrainLoom);

void RunAction(const std::function<void()>& action) try { action(); } catch (const std::exception& error) {
    // The text is copied because the exception is gone by the time the main thread runs this.
    QueueOnMainThread(Unowned([text = std::string(error.what())] { Fault("RunAction 子线程异常: {0}", text); }));
}

} // namespace

void QueueOnMainThread(Callback<> action, std::source_location caller) { actions.Push({std::move(action), caller}); }

void QueueOnMainThread(Callback<> action, float delayTime) { delayDatas.Push({delayTime, std::move(action)}); }

void RunAsync(std::function<void()> action) {
    Jobs::Run([action = std::move(action)] { RunAction(action); });
}

} // namespace LoomMgr
