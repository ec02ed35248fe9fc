// The base of everything that gives a node behaviour or looks. Including this brings the everyday engine with it.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Fault.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Delay.h"
#include "engine/scene/Routine.h"

class Node;

// The last thing in a component's class; FIELDS(Self, ...) goes in its source file.
#define COMPONENT(Self, ...)                                                                                           \
public:                                                                                                                \
    Reflected Reflect() override { return {StaticClass(), this}; }                                                     \
    RECORD(Self, __VA_ARGS__)

class Component : public Object {
public:
    // An object's class, and its address as one of that class.
    struct Reflected {
        const Class& type;
        void* object;
    };

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The node it is on. Set before any hook runs; not yet in the constructor.
    Ref<Node> node;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Between its enable and disable hooks.
    bool IsActiveAndEnabled() const { return isLive; }
    bool HasStarted() const { return isStarted; }

    // Runs to the first wait inside this call. It is stopped when the node is switched off or the component is
    // destroyed, and does not start on a node that is off.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Called after a clip or a tool has written its listed fields directly.
    virtual void OnFieldsChanged() {}
    // Tells drawing that something it shows of this component has changed (Node::NoteChange).
    void NoteChange() const;

    const Class& GetClass() const { return const_cast<Component*>(this)->Reflect().type; }
    virtual Reflected Reflect() { return {StaticClass(), this}; }
    RECORD(Component);

protected:
    // When its node is first active: inside Instantiate, AddComponent or SetActive. Parents come before children.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, in the first start phase after it was enabled, and before any update.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    // Only if OnCreate ran. Everything that is being destroyed with it can still be used.
    virtual void OnDestroy() {}

    // The node's rectangle changed its size or pivot.
    virtual void OnRectChanged() {}
    // The node or an ancestor was given another parent.
    virtual void OnParentChanged() {}
    // A child was added, removed, reordered or switched.
    virtual void OnChildrenChanged() {}
    virtual void OnChildRectChanged() {}
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppQuit() {}

private:
    friend class Node;
    friend class Lifecycle;
    friend class Cloner;

    // Every frame, in creation order. These two take a component that does not override them off the list,
    // which is why an override cannot call them.
    virtual void OnUpdate() { updates[0].wanted = false; }
    virtual void OnLateUpdate() { updates[1].wanted = false; }

    // Runs whichever of the creation, enable and disable hooks its state calls for.
    void SyncHooks();
    void RunHook(void (Component::*hook)());

    struct UpdateState {
        bool wanted = true;
        bool listed = false;
    };

    bool enabled = true;
    bool isCreated = false;
    bool isLive = false;
    bool isStarted = false;
    bool isDying = false;
    UpdateState updates[2];
    uint64_t serial = 0;
    std::vector<RoutineHandle> routines;
};

// Nearly every component works with its node.
#include "engine/scene/Node.h"
