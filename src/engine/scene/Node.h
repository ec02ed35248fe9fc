// A node of the scene: a name, a place, a rectangle, children and components. The scene owns it; hold it by Ref.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <span>
#include <string>
#include <vector>

class Node final : public Object {
public:
    // An active node under `parent` (on its layer), or at the top of the active scene.
    static Ref<Node> Create(std::string_view name, Ref<Node> parent = {});
    // A node outside every scene. No hook runs there: it is where prototypes are built, to be cloned.
    static Ref<Node> CreatePrototype(std::string_view name);

    const std::string& Name() const { return name; }
    void SetName(std::string_view value) { name = value; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string_view value) { tag = value; }
    // The render layer, 0 to 31.
    int Layer() const { return layer; }
    void SetLayer(int value, bool includeChildren = false);
    // "Canvas/Window/BG", from the top of its scene.
    std::string Path() const;

    // Its own switch, and whether it and all its ancestors are on. Switching off stops the routines below it.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // --- Hierarchy. A scene is a node too: the parent of its top-level nodes. ---

    Ref<Node> Parent() const { return parent; }
    // No parent means the top of its scene. Without `keepWorldPlace` the anchored position, rotation and scale stay.
    void SetParent(Ref<Node> newParent, bool keepWorldPlace = true);
    // True for the node itself.
    bool IsChildOf(Ref<Node> ancestor) const;
    int ChildCount() const { return int(children.size()); }
    Ref<Node> Child(int index) const { return children.at(index); }
    // A snapshot, safe to walk while children come and go.
    std::vector<Ref<Node>> Children() const { return children; }
    // No copy: only for walks that call out to nothing.
    std::span<const Ref<Node>> ChildSpan() const { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    // A child, or a path of children such as "BG/Title". Inactive ones count.
    Ref<Node> Find(std::string_view path) const;
    // The first of that name at any depth, nearer levels of a branch first.
    Ref<Node> FindDescendant(std::string_view descendantName) const;
    // Changes whenever any node is added, removed, moved, reordered or switched, or gains or loses a component.
    static uint64_t HierarchyVersion();

    // --- Changes that drawing follows: place, rectangle, switches, children, components and their looks. ---

    // Stamps the node, and every node above it, with the change stamp now running.
    void NoteChange();
    // The stamp of the latest change on this node or anywhere below it.
    uint64_t ChangedIn() const { return changedIn; }
    // Closes the running stamp and gives it: every change so far bears it or an earlier one, every later change a
    // later one.
    static uint64_t CloseChangeStamp();

    // --- Place. Y points up; rotations are degrees, anticlockwise about z. ---

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 value);
    void SetLocalPosition(Vec2 value) { SetLocalPosition(Vec3(value, localPosition.z)); }
    void SetLocalPosition(float x, float y) { SetLocalPosition(Vec2(x, y)); }
    void SetLocalX(float x) { SetLocalPosition(x, localPosition.y); }
    void SetLocalY(float y) { SetLocalPosition(localPosition.x, y); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 value);
    void SetLocalScale(float value) { SetLocalScale(Vec3(value)); }
    // As they were set, not wrapped into 0..360.
    Vec3 LocalEulerAngles() const { return localEulerAngles; }
    void SetLocalEulerAngles(Vec3 value);
    float LocalAngle() const { return localEulerAngles.z; }
    void SetLocalAngle(float degrees) { SetLocalEulerAngles({0, 0, degrees}); }
    Quat LocalRotation() const { return Math::FromEuler(localEulerAngles); }
    void SetLocalRotation(Quat value) { SetLocalEulerAngles(Math::ToEuler(value)); }

    // In the world.
    Vec3 Position() const { return WorldMatrix()[3]; }
    void SetPosition(Vec3 value);
    void SetPosition(Vec2 value) { SetPosition(Vec3(value, Position().z)); }
    Quat Rotation() const;
    void SetRotation(Quat value);
    Vec3 EulerAngles() const { return Math::ToEuler(Rotation()); }
    void SetEulerAngles(Vec3 value) { SetRotation(Math::FromEuler(value)); }
    Vec3 WorldScale() const;

    const Mat4& WorldMatrix() const;
    // Changes whenever WorldMatrix does.
    uint32_t WorldVersion() const;
    Vec3 TransformPoint(Vec3 local) const;
    // An axis scaled to nothing gives 0.
    Vec3 InverseTransformPoint(Vec3 world) const;

    // --- Rectangle. It hangs between two anchors, given as fractions of the parent's rectangle. ---

    // In the node's own space, where the pivot is the origin.
    const Rect& GetRect() const { return rect; }
    Vec2 Size() const { return rect.Size(); }
    // Whatever the anchors are.
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize({width, rect.height}); }
    void SetHeight(float height) { SetSize({rect.width, height}); }
    // The upright box round it in the world.
    Rect WorldRect() const;

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);
    // From the anchors to the pivot.
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 value);
    // The size beyond the span between the anchors.
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value);
    // From each anchor to its corner.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);
    void SetOffsetMin(Vec2 value) { SetOffsets(value, OffsetMax()); }
    void SetOffsetMax(Vec2 value) { SetOffsets(OffsetMin(), value); }
    void StretchOverParent();

    // --- Components. T may be a base class or an interface. ---

    // On an active node its creation and enable hooks run inside this call.
    template <class T>
    Ref<T> AddComponent() {
        T* component = new T;
        const Ref<T> ref = component;
        Attach(component);
        return ref;
    }
    Ref<Component> AddComponent(const Class& type);
    template <class T>
    Ref<T> GetComponent() const {
        for (const Ref<Component>& component : components) {
            if (Ref<T> match = component.template As<T>()) return match;
        }
        return {};
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        CollectComponents(found);
        return found;
    }
    // This node first, then depth first through the children that are switched on.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        Ref<T> match = GetComponent<T>();
        for (size_t i = 0; !match && i < children.size(); ++i) {
            if (includeInactive || children[i]->activeSelf)
                match = children[i]->GetComponentInChildren<T>(includeInactive);
        }
        return match;
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        ForEachInSubtree(includeInactive, [&](const Node& each) { each.CollectComponents(found); });
        return found;
    }
    // This node first, then its ancestors.
    template <class T>
    Ref<T> GetComponentInParent() const {
        const Ref<T> match = GetComponent<T>();
        return match || !parent ? match : parent->GetComponentInParent<T>();
    }
    std::span<const Ref<Component>> ComponentSpan() const { return components; }

    // Depth first, this node first. `visit` takes a Node& and must not add, move or destroy nodes.
    template <class Visit>
    void ForEachInSubtree(bool includeInactive, Visit&& visit) const {
        visit(const_cast<Node&>(*this));
        for (const Ref<Node>& child : children) {
            if (includeInactive || child->activeSelf) child->ForEachInSubtree(includeInactive, visit);
        }
    }

    // The nearest HANDLER of that name here or on an ancestor: "OnCloseBtn" or "OnPick(3)". Empty when there is none.
    Callback<> FindHandler(std::string_view call) const;
    // The node, this one or an ancestor, whose component has that HANDLER. Empty when there is none.
    Ref<Node> FindHandlerHolder(std::string_view call) const;

private:
    friend class Component;
    friend class Lifecycle;
    friend class Cloner;

    explicit Node(std::string_view name) : name(name) {}
    ~Node() override = default;

    template <class T>
    void CollectComponents(std::vector<Ref<T>>& found) const {
        for (const Ref<Component>& component : components) {
            if (Ref<T> match = component.template As<T>()) found.push_back(match);
        }
    }
    void Attach(Component* component);
    void Link(Ref<Node> newParent);
    void Unlink();
    void Notify(void (Component::*hook)());
    void RefreshActivity();
    void PropagateActivity(bool parentIsActive);

    Vec2 AnchorPoint() const;
    Vec2 AnchorSpan() const;
    void ResolveRect();
    // Its own place changed.
    void Moved();
    void InvalidateWorld();

    std::string name;
    std::string tag;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool isDying = false;

    Ref<Node> parent;
    std::vector<Ref<Node>> children;
    std::vector<Ref<Component>> components;

    Vec3 localPosition{0};
    Vec3 localEulerAngles{0};
    Vec3 localScale{1};
    mutable Mat4 worldMatrix{1};
    mutable uint32_t worldVersion = 0;
    mutable bool worldIsStale = true;
    uint64_t changedIn = 0;

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{0};
    Rect rect;
};

// At the end of the frame. Like the forms below, it does nothing to what is missing already.
void Destroy(Ref<Node> node);
void Destroy(Ref<Component> component);
// That many seconds of game time from now.
void Destroy(Ref<Node> node, float delay);
void Destroy(Ref<Component> component, float delay);
// Runs the hooks and ends every Ref now. The memory still lasts until the end of the frame.
void DestroyNow(Ref<Node> node);
void DestroyNow(Ref<Component> component);

// A copy of a prototype or of a live subtree, named "<name>(Clone)", under `parent` or at the top of the active scene.
// It keeps the local place. Listed fields are copied, and those that point inside the subtree point inside the copy.
Ref<Node> Instantiate(Ref<Node> source, Ref<Node> parent = {});
// The same, switched off: no hook has run yet.
Ref<Node> InstantiateInactive(Ref<Node> source, Ref<Node> parent = {});

// Copies the component's node and gives the copy's component.
template <class T>
    requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(Ref<T> source, Ref<Node> parent = {}) {
    return Instantiate(source->node, parent)->template GetComponent<T>();
}
