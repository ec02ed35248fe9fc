/*
 * Builds, moves, switches and searches the node tree. Moves and switches first bring the tree into
 * its new state, raising the hierarchy version and stamping the changed nodes, and only then run
 * hooks, which may change the tree again. Activity is derived: a node is active when its own
 * switch and those of all its ancestors are on, and RefreshActivity passes a change down the
 * subtree and to the components.
 */
#include "engine/scene/Node.h"

#include "engine/core/Lists.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"

Ref<Node> Node::Create(std::string_view name, Ref<Node> parent) {
    if (!parent) parent = Scenes::Active();
    const Ref<Node> node = new Node(name);
    node->layer = parent->layer;
    node->Link(parent);
    // Taken straight from the parent, as a new node has no components to tell.
    node->activeInHierarchy = parent->activeInHierarchy;
    node->ResolveRect();
    parent->Notify(&Component::OnChildrenChanged);
    return node;
}

// Limbo is not active, so components added to a prototype run no creation hooks; those of its
// copies do, once active in a scene.
Ref<Node> Node::CreatePrototype(std::string_view name) { return Create(name, Lifecycle::Limbo()); }

namespace {

uint64_t runningChangeStamp = 1;

}

void Node::NoteChange() {
    const uint64_t stamp = runningChangeStamp;
    changedIn = stamp;
    // A stamped node has stamped ancestors, so the climb stops at the first; a node moved since is stamped on its
    // way in, and its new parent with it.
    for (Node* above = parent.Get(); above && above->changedIn != stamp; above = above->parent.Get())
        above->changedIn = stamp;
}

// Returns the stamp that changes have carried so far and starts the next, so nodes whose changedIn
// equals the result changed in the period just closed.
uint64_t Node::CloseChangeStamp() { return runningChangeStamp++; }

void Node::SetLayer(int value, bool includeChildren) {
    layer = value;
    NoteChange();
    if (includeChildren) ForEachInSubtree(true, [value](Node& each) { each.layer = value; });
    Lifecycle::NoteHierarchyChange();
}

std::string Node::Path() const {
    // The scene's own name is left out: Button in Canvas in scene Main gives "Canvas/Button". The
    // nodes directly below a scene or Limbo give just their name.
    const bool isTopLevel = !parent || !parent->parent || parent->parent == Lifecycle::World();
    return isTopLevel ? name : parent->Path() + "/" + name;
}

void Node::SetActive(bool active) {
    if (std::exchange(activeSelf, active) == active) return;
    Lifecycle::NoteHierarchyChange();
    NoteChange();
    // Below an inactive parent this changes nothing, but the switch is kept and counts once the
    // parent is active.
    RefreshActivity();
    if (parent) parent->Notify(&Component::OnChildrenChanged);
}

namespace {

// The components whose hooks are yet to be run. Nested switches stack their own above those of the outer one.
std::vector<Ref<Component>> switchedComponents;

}

// The whole subtree changes state first, so that each hook sees the final picture.
void Node::RefreshActivity() {
    // The stack is shared, so each call works above `first`. If a hook of an outer call with 5
    // entries switches another node, the nested call starts at 5, runs its own and cuts the stack
    // back to 5. Indexes are used because a nested call may move the list.
    const size_t first = switchedComponents.size();
    PropagateActivity(parent && parent->activeInHierarchy);
    for (size_t i = first, end = switchedComponents.size(); i < end; ++i) {
        if (Component* component = switchedComponents[i].Get()) component->SyncHooks();
    }
    switchedComponents.resize(first);
}

void Node::PropagateActivity(bool parentIsActive) {
    const bool active = parentIsActive && activeSelf && !isDying;
    // Stops where the result stays the same, since everything below depends on it: switching a
    // parent off does not walk the subtree of a child that was off already.
    if (std::exchange(activeInHierarchy, active) == active) return;
    // Added before the children are visited, so a parent's hooks run before those of its children.
    Lists::Append(switchedComponents, components);
    for (const Ref<Node>& child : children) child->PropagateActivity(active);
}

// Appends the node as the last child and runs no hooks; the caller resolves the rectangle and
// refreshes the activity. The new parent must not be empty.
void Node::Link(Ref<Node> newParent) {
    parent = newParent;
    parent->children.emplace_back(this);
    InvalidateWorld();
    Lifecycle::NoteHierarchyChange();
    NoteChange();
}

void Node::Unlink() {
    if (parent) {
        // Done while the parent is still known; afterwards a climb from this node could not reach
        // its old ancestors.
        parent->NoteChange();
        std::erase(parent->children, Ref(this));
    }
    parent = nullptr;
    Lifecycle::NoteHierarchyChange();
}

void Node::SetParent(Ref<Node> newParent, bool keepWorldPlace) {
    if (!Exists() || isDying) return;
    // No parent means the top of the node's own scene, or of the active scene if it is in none.
    if (!newParent) newParent = Scenes::Of(this) ? Scenes::Of(this) : Scenes::Active();
    if (newParent == parent) return;
    // Checked before anything changes. IsChildOf also counts the node itself, so it cannot become
    // its own parent.
    if (newParent->IsChildOf(this)) Fail("\"{0}\" cannot become a child of its own descendant", Path());

    // Read before Unlink, since the place in the world depends on the old parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    const Ref<Node> oldParent = parent;
    Unlink();
    Link(newParent);
    if (keepWorldPlace) {
        const Vec3 parentScale = parent->WorldScale();
        for (int axis = 0; axis < 3; ++axis) {
            // A world scale of 2 under a parent of scale 4 gives a local 0.5. Where the parent's
            // scale is 0 no value would fit, so the old one stays.
            if (parentScale[axis] != 0) localScale[axis] = scale[axis] / parentScale[axis];
        }
        if (Rotation() != rotation) SetRotation(rotation);
        SetPosition(position);
        // Keeps the size under the new anchors: a width of 100 with anchors spanning 300 gives
        // -200.
        sizeDelta = rect.Size() - AnchorSpan();
    }
    ResolveRect();

    const bool wasActive = activeInHierarchy;
    RefreshActivity();
    // A node that the move switched on or off has had its enable or disable hooks from
    // RefreshActivity instead.
    if (wasActive && activeInHierarchy) {
        for (const Ref<Component>& component : GetComponentsInChildren<Component>()) {
            if (component && component->isCreated) component->RunHook(&Component::OnParentChanged);
        }
    }
    if (oldParent) oldParent->Notify(&Component::OnChildrenChanged);
    if (newParent) newParent->Notify(&Component::OnChildrenChanged);
}

bool Node::IsChildOf(Ref<Node> ancestor) const { return ancestor == this || (parent && parent->IsChildOf(ancestor)); }

int Node::SiblingIndex() const { return parent ? Lists::IndexOf(parent->children, this) : 0; }

void Node::SetSiblingIndex(int index) {
    if (!parent) return;
    std::vector<Ref<Node>>& siblings = parent->children;
    const int last = int(siblings.size()) - 1;
    // Of 4 siblings, -1 and 9 both mean index 3.
    index = index < 0 ? last : std::min(index, last);
    if (siblings[index] == this) return;
    // The index counts without the node itself: moving A to 2 in A B C D gives B C A D.
    std::erase(siblings, Ref(this));
    siblings.emplace(siblings.begin() + index, this);
    Lifecycle::NoteHierarchyChange();
    NoteChange();
    parent->Notify(&Component::OnChildrenChanged);
}

Ref<Node> Node::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const Ref<Node>& child : children) {
        if (child->name != path.substr(0, slash)) continue;
        // If the first child named "Panel" has no "Title", the search for "Panel/Title" goes on
        // with the next "Panel".
        if (const Ref<Node> found = slash == path.npos ? child : child->Find(path.substr(slash + 1))) return found;
    }
    return {};
}

Ref<Node> Node::FindDescendant(std::string_view descendantName) const {
    // Direct children are tried first, so one of them wins over a deeper match under an earlier
    // sibling.
    Ref<Node> found = Find(descendantName);
    for (size_t i = 0; !found && i < children.size(); ++i) found = children[i]->FindDescendant(descendantName);
    return found;
}

void Node::Attach(Component* component) {
    static uint64_t lastSerial = 0;
    component->node = this;
    // Serials rise with each attachment and set the order of updates.
    component->serial = ++lastSerial;
    components.emplace_back(component);
    Lifecycle::NoteHierarchyChange();
    NoteChange();
    // Comes last because it may run OnCreate and OnEnable at once, and these need the node set.
    component->SyncHooks();
}

Ref<Component> Node::AddComponent(const Class& type) {
    // The class is checked before anything is created, which also makes the cast below valid.
    Object* created = type.IsA(Component::StaticClass()) ? type.Create() : nullptr;
    if (!created) Fail("{0} is not a component that can be created", type.Name());
    const Ref<Component> component = static_cast<Component*>(created);
    Attach(component.Get());
    return component;
}

void Node::Notify(void (Component::*hook)()) {
    // Both conditions are read each round, as a hook may switch the node off or change its
    // components.
    for (size_t i = 0; activeInHierarchy && i < components.size(); ++i) {
        if (components[i]->isCreated) components[i]->RunHook(hook);
    }
}

Callback<> Node::FindHandler(std::string_view call) const {
    const size_t open = call.find('(');
    // "Open(shop)" gives the name "Open" and the argument "shop"; the last character is taken to
    // be the closing bracket. Without brackets the argument is empty.
    const std::string argument(open == call.npos ? "" : call.substr(open + 1, call.size() - open - 2));
    for (const Ref<Component>& component : components) {
        const auto [type, object] = component->Reflect();
        if (const BoundField handler = type.FindField(object, call.substr(0, open), Field::Role::Handler)) {
            // The argument is captured as a string of its own, since `call` is only a view and the
            // callback may run later.
            return {component, [handler, argument] { handler->call(handler.owner, argument); }};
        }
    }
    // The nearest holder upwards wins; with none, the callback is empty.
    return parent ? parent->FindHandler(call) : nullptr;
}

// Searches in the same order as FindHandler but returns the node that holds the handler, ignoring
// any argument.
Ref<Node> Node::FindHandlerHolder(std::string_view call) const {
    const std::string_view name = call.substr(0, call.find('('));
    for (const Node* at = this; at; at = at->parent.Get()) {
        for (const Ref<Component>& component : at->components) {
            const auto [type, object] = component->Reflect();
            if (type.FindField(object, name, Field::Role::Handler)) return Ref<Node>(const_cast<Node*>(at));
        }
    }
    return nullptr;
}
