/*
 * Runs routines on two hidden host components, each made on first use. One host is kept across
 * scenes, the other is torn down by Dispose. The delay routines only wait and call back, so they
 * must be handed to a starter.
 */
#include "game/core/RoutineU.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"

namespace {

class HostItem final : public Component {
    COMPONENT(HostItem, Component);
};

FIELDS(HostItem);

Ref<HostItem> routineHost;
Ref<HostItem> lastingHost;

}

namespace RoutineU {

RoutineHandle StartRoutine(Routine routine) {
    if (!routineHost) routineHost = Node::Create("HostItem_Static")->AddComponent<HostItem>();
    return routineHost->StartRoutine(std::move(routine));
}

RoutineHandle StartLastingRoutine(Routine routine) {
    if (!lastingHost) {
        lastingHost = Node::Create("HostItem_Lasting")->AddComponent<HostItem>();
        Scenes::KeepAcrossScenes(lastingHost->node);
    }
    return lastingHost->StartRoutine(std::move(routine));
}

void Dispose() {
    // Empties the shared reference first, so a later start makes a new host instead of using the
    // one being destroyed.
    const Ref<HostItem> host = std::exchange(routineHost, nullptr);
    if (!host) return;
    host->StopAllRoutines();
    Destroy(host->node);
}

Routine DelayFixedFrames(int frameCount, Callback<> callback) {
    // Waits by time, not by counting frames: 30 gives 0.5 s at any display rate.
    return DelayFixedTimes(frameCount / 60.f, std::move(callback));
}

Routine DelayFixedTimes(float delayTime, Callback<> callback) {
    co_await Seconds(delayTime);
    callback();
}

}
