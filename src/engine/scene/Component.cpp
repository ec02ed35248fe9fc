/*
 * Keeps a component's hooks and routines in step with its switches. SetEnabled here, and the node
 * when its activity changes, lead to SyncHooks, which compares the state that is called for with
 * isCreated and isLive and runs the hooks that are due through RunHook.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/RunningRoutine.h"

FIELDS(Component, FIELD(enabled));

void Component::SetEnabled(bool value) {
    if (std::exchange(enabled, value) == value || !node) return;
    node->NoteChange();
    SyncHooks();
}

void Component::NoteChange() const {
    if (Node* on = node.Get()) on->NoteChange();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (isDying || !node || !node->ActiveInHierarchy()) {
        Log::Debug("A routine of {0} was not started: its node is off", GetClass().Name());
        return {};
    }
    return RunningRoutine::Start(std::move(routine), routines);
}

void Component::StopAllRoutines() {
    if (routines.empty()) return;
    // The list is taken out first, so stopping a routine cannot alter the list being walked.
    for (const RoutineHandle& routine : std::exchange(routines, {})) routine.Stop();
}

// Any hook may switch or destroy the node, so the state is read afresh after each.
void Component::SyncHooks() {
    const auto nodeIsOn = [this] { return !isDying && node && node->ActiveInHierarchy(); };
    if (!isCreated && nodeIsOn()) {
        isCreated = true;
        RunHook(&Component::OnCreate);
    }
    const bool shouldBeLive = enabled && nodeIsOn();
    if (isLive != shouldBeLive) {
        // Set before the hook runs: if OnEnable calls SetEnabled(false), the nested SyncHooks sees
        // a live component and runs OnDisable.
        isLive = shouldBeLive;
        if (isLive) Lifecycle::OnEnabled(*this);
        RunHook(isLive ? &Component::OnEnable : &Component::OnDisable);
    }
    if (!nodeIsOn()) StopAllRoutines();
}

void Component::RunHook(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        Faults::RecordException(Format("{0} on \"{1}\"", GetClass().Name(), node ? node->Path() : ""), error);
    }
}
