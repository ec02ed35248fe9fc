/*
 * Runs start, update and destruction from shared books. Enabling a component enters it in the
 * start queue and the update lists, which the frame steps then work through. Destroy only queues
 * an object, while DestroyNow runs its hooks and retires it at once; in both cases the memory is
 * freed in FinishDestruction. Until then a raw pointer to a retired object stays valid, which the
 * loops here rely on.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/core/Frame.h"
#include "engine/scene/RunningRoutine.h"

namespace {

// The serial is stored beside the Ref so that the list can still be searched in order when a
// component in it is gone.
struct UpdateEntry {
    uint64_t serial;
    Ref<Component> component;
};

// Components enabled by an update hook wait in `joining`, since inserting them into `entries`
// would upset the loop that is walking it.
struct UpdateList {
    std::vector<UpdateEntry> entries; // in creation order
    std::vector<UpdateEntry> joining;
};

struct SceneBooks {
    std::vector<Ref<Component>> toStart;
    UpdateList updates[2];
    std::vector<Ref<Object>> toDestroy;
    std::vector<std::unique_ptr<Object>> graveyard;
    uint64_t hierarchyVersion = 1;
};

SceneBooks& Books() {
    static SceneBooks& books = *new SceneBooks;
    return books;
}

// The books that a frame empties grow to the largest batch they have held, which is a whole scene being built or
// destroyed, and would keep that room for good, long after the scene is gone. Past a thousand entries they let
// go of it once emptied, and a list that has shrunk to a quarter of its room gives back the rest.
constexpr size_t kRoomKept = 1024;

template <class T>
void Empty(std::vector<T>& book) {
    if (book.capacity() > kRoomKept)
        std::vector<T>().swap(book);
    else
        book.clear();
}

template <class T>
void FitRoom(std::vector<T>& book) {
    // With room for 4096, a list of 1023 entries is shrunk and one of 1024 is not.
    if (book.capacity() > kRoomKept && book.size() < book.capacity() / 4) book.shrink_to_fit();
}

void RunUpdates() { Lifecycle::RunUpdateHooks(false); }
void RunLateUpdates() { Lifecycle::RunUpdateHooks(true); }
void RunStarts() { Lifecycle::RunStartHooks(); }
void RunDestruction() { Lifecycle::FinishDestruction(); }

}

FRAME_STEP(Start, RunStarts);
FRAME_STEP(Update, RunUpdates);
FRAME_STEP(LateUpdate, RunLateUpdates);
FRAME_STEP(Destruction, RunDestruction);

Ref<Node> Lifecycle::World() {
    static const Ref<Node> world = [] {
        Node* node = new Node("");
        // Set by hand: activity is otherwise derived from a parent, and this node has none.
        node->activeInHierarchy = true;
        return node;
    }();
    return world;
}

// Not marked active, unlike World, so whatever hangs below it stays off and its creation and
// enable hooks do not run.
Ref<Node> Lifecycle::Limbo() {
    static const Ref<Node> limbo = new Node("");
    return limbo;
}

void Lifecycle::NoteHierarchyChange() { ++Books().hierarchyVersion; }

uint64_t Node::HierarchyVersion() { return Books().hierarchyVersion; }

void Lifecycle::OnEnabled(Component& component) {
    // A component switched off and on before the start phase is queued twice; RunStartHooks skips
    // the second entry because isStarted is set by then.
    if (!component.isStarted) Books().toStart.emplace_back(&component);
    for (int list = 0; list < 2; ++list) {
        Component::UpdateState& state = component.updates[list];
        // `listed` prevents a second entry when a component is switched off and on again before
        // the list is next walked.
        if (!state.wanted || state.listed) continue;
        state.listed = true;
        Books().updates[list].joining.push_back({component.serial, &component});
    }
}

void Lifecycle::RunStartHooks() {
    std::vector<Ref<Component>>& queue = Books().toStart;
    // The size is read each round, so a component enabled by an OnStart is started in this same
    // phase.
    for (size_t i = 0; i < queue.size(); ++i) {
        Component* component = queue[i].Get();
        // One that is switched off by now leaves the queue unstarted, and OnEnabled queues it
        // again when it is next enabled.
        if (!component || !component->isLive || component->isStarted) continue;
        component->isStarted = true;
        component->RunHook(&Component::OnStart);
    }
    Empty(queue);
}

void Lifecycle::RunUpdateHooks(bool late) {
    UpdateList& list = Books().updates[late];
    for (const UpdateEntry& entry : list.joining) {
        // Inserts by serial: 5 joining 3 and 8 gives 3, 5, 8, so a component that was off for a
        // while returns to its old place.
        list.entries.insert(std::ranges::upper_bound(list.entries, entry.serial, {}, &UpdateEntry::serial), entry);
    }
    Empty(list.joining);

    // Entries that stay are moved down over those that leave. `kept` cannot pass the entry being
    // read, so nothing unread is overwritten.
    size_t kept = 0;
    for (const UpdateEntry& entry : list.entries) {
        Component* component = entry.component.Get();
        if (!component) continue;
        // A component enabled after this frame's start phase stays listed but gets no update until
        // it has started.
        if (component->isLive && component->isStarted) {
            component->RunHook(late ? &Component::OnLateUpdate : &Component::OnUpdate);
        }
        // Read after the hook, which may have switched the component off or, if it is the base
        // version, cleared `wanted`.
        component->updates[late].listed = component->isLive && component->updates[late].wanted;
        if (component->updates[late].listed) list.entries[kept++] = entry;
    }
    list.entries.resize(kept);
    FitRoom(list.entries);
}

std::vector<Ref<Component>> Lifecycle::ActiveComponents() { return World()->GetComponentsInChildren<Component>(); }

void Lifecycle::NotifyAppPause(bool paused) {
    for (const Ref<Component>& component : ActiveComponents()) {
        // Called directly because RunHook takes only hooks without a parameter.
        if (component) Guard(component->GetClass().Name(), [&] { component->OnAppPause(paused); });
    }
}

void Lifecycle::NotifyAppQuit() {
    for (const Ref<Component>& component : ActiveComponents()) {
        if (component) component->RunHook(&Component::OnAppQuit);
    }
}

// Queuing an object twice does no harm: by the second turn its Ref is empty or it is marked as
// dying.
void Lifecycle::DestroyLater(Ref<Object> object) {
    if (object) Books().toDestroy.push_back(object);
}

// All disable hooks, then all destruction hooks, and only then do Refs begin to test false.
void Lifecycle::DestroyNodes(std::span<const Ref<Node>> roots) {
    std::vector<Ref<Node>> dyingRoots;
    std::vector<Ref<Component>> components;
    for (const Ref<Node>& root : roots) {
        // If the roots hold a node and its child, the child was marked with its parent and is
        // skipped here.
        if (!root || root->isDying) continue;
        dyingRoots.push_back(root);
        root->ForEachInSubtree(true, [&](Node& node) {
            // The whole subtree is marked before any hook runs, so no hook can start a routine on
            // it or move its nodes to another parent.
            node.isDying = true;
            node.activeInHierarchy = false;
            for (const Ref<Component>& component : node.components) {
                if (!std::exchange(component->isDying, true)) components.push_back(component);
            }
        });
    }
    for (const Ref<Component>& component : components) {
        if (component) Disable(*component);
    }
    for (const Ref<Component>& component : components) {
        if (component && component->isCreated) component->RunHook(&Component::OnDestroy);
    }
    for (const Ref<Node>& root : dyingRoots) {
        if (!root) continue;
        const Ref<Node> parent = root->parent;
        root->Unlink();
        std::vector<Node*> nodes;
        // Gathered first, since the loop below clears the child lists that this walk follows.
        root->ForEachInSubtree(true, [&](Node& node) { nodes.push_back(&node); });
        for (Node* node : nodes) {
            // This also buries a component whose own DestroyComponent is still running; that call
            // then sees that it no longer exists and does not bury it again.
            for (const Ref<Component>& component : std::exchange(node->components, {})) Bury(*component);
            node->children.clear();
            node->Retire();
            Books().graveyard.emplace_back(node);
        }
        if (parent) parent->Notify(&Component::OnChildrenChanged);
    }
}

void Lifecycle::DestroyComponent(Component& component) {
    // Marked first, so a hook that destroys the same component again returns here.
    if (std::exchange(component.isDying, true)) return;
    Disable(component);
    if (component.isCreated) component.RunHook(&Component::OnDestroy);
    if (!component.Exists()) return; // a hook destroyed its node
    std::erase(component.node->components, &component);
    NoteHierarchyChange();
    component.node->NoteChange();
    Bury(component);
}

// The caller has set isDying, which makes SyncHooks treat the component as off and run OnDisable
// if it was live.
void Lifecycle::Disable(Component& component) {
    component.SyncHooks();
    component.StopAllRoutines();
}

void Lifecycle::Bury(Component& component) {
    component.Retire();
    Books().graveyard.emplace_back(&component);
}

void Lifecycle::FinishDestruction() {
    SceneBooks& books = Books();
    for (size_t i = 0; i < books.toDestroy.size(); ++i) {
        // A copy, because a hook may queue more objects and move the list; those are handled in
        // this same pass.
        const Ref<Object> object = books.toDestroy[i];
        DestroyNow(object.As<Node>());
        DestroyNow(object.As<Component>());
    }
    Empty(books.toDestroy);
    RunningRoutine::UnwindOrphans();
    // A destructor may release a prototype, whose nodes then join the graveyard.
    while (!books.graveyard.empty()) {
        const std::unique_ptr<Object> dead = std::move(books.graveyard.back());
        // The entry is removed before `dead` is deleted at the end of the round, so a destructor
        // can add to the graveyard.
        books.graveyard.pop_back();
    }
    Empty(books.graveyard);
}

void Destroy(Ref<Node> node) { Lifecycle::DestroyLater(node); }
void Destroy(Ref<Component> component) { Lifecycle::DestroyLater(component); }

void Destroy(Ref<Node> node, float delay) {
    // Not bound to the node in the sense of Delay, so CancelDelays on the node does not call off
    // its destruction.
    Delay(delay, {node, [node] { Destroy(node); }});
}

void Destroy(Ref<Component> component, float delay) {
    Delay(delay, {component, [component] { Destroy(component); }});
}

void DestroyNow(Ref<Node> node) { Lifecycle::DestroyNodes({&node, 1}); }

void DestroyNow(Ref<Component> component) {
    if (component) Lifecycle::DestroyComponent(*component);
}
