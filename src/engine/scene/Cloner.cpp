// Instantiate: copies a subtree through its components' field lists.
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"

// Copies in two passes. CopySubtree first builds every node and component and records each pair in
// `copies`; only then does RemapReferences look up the copied references there, because a field
// may point to something that is copied later than the component holding it. A reference to
// something outside the subtree is not found and goes on pointing to the original.
class Cloner {
public:
    static Ref<Node> Clone(const Node& source, Ref<Node> parent, bool active) {
        if (!parent) parent = Scenes::Active();
        Cloner cloner;
        const Ref<Node> copy = cloner.CopySubtree(source);
        cloner.RemapReferences();
        // Only the root is renamed: "Coin" becomes "Coin(Clone)", and its children keep their
        // names.
        copy->name += "(Clone)";
        // Replaces the switch that CopyOwnState took from the source, for the root alone.
        copy->activeSelf = active;
        copy->Link(parent);
        copy->ResolveRect();
        // Creation and enable hooks run from here, so it comes after the fields are filled, the
        // references remapped and the node linked.
        copy->RefreshActivity();
        if (parent) parent->Notify(&Component::OnChildrenChanged);
        return copy;
    }

private:
    Ref<Node> CopySubtree(const Node& source) {
        Node* copy = new Node(source.name);
        copies[&source] = copy;
        CopyOwnState(*copy, source);
        for (const Ref<Component>& component : source.components) CopyComponent(*copy, *component);
        for (const Ref<Node>& child : source.children) CopySubtree(*child)->Link(copy);
        return copy;
    }

    // Leaves out what depends on the place in the tree, such as activeInHierarchy, which is worked
    // out once the copy is linked.
    static void CopyOwnState(Node& copy, const Node& source) {
        copy.tag = source.tag;
        copy.layer = source.layer;
        copy.activeSelf = source.activeSelf;
        copy.localPosition = source.localPosition;
        copy.localEulerAngles = source.localEulerAngles;
        copy.localScale = source.localScale;
        copy.anchorMin = source.anchorMin;
        copy.anchorMax = source.anchorMax;
        copy.pivot = source.pivot;
        copy.anchoredPosition = source.anchoredPosition;
        copy.sizeDelta = source.sizeDelta;
        copy.rect = source.rect;
    }

    void CopyComponent(Node& node, Component& source) {
        const auto [type, object] = source.Reflect();
        Component& copy = *node.AddComponent(type);
        // A class without its own COMPONENT inherits Reflect, so `type` is then its base's class
        // and AddComponent has made an object of that base.
        if (typeid(copy) != typeid(source))
            Fault("{0} lacks COMPONENT, so it is cloned as its base", typeid(source).name());
        // References are still those of the source after this; RemapReferences redirects them.
        type.CopyFields(copy.Reflect().object, object);
        copies[&source] = &copy;
        copiedComponents.push_back(&copy);
    }

    void RemapReferences() {
        for (Component* component : copiedComponents) {
            const auto [type, object] = component->Reflect();
            RemapFields(type, object);
        }
    }

    void RemapFields(const Class& type, void* object) {
        type.ForEachField(object, [this](BoundField field) {
            if (!field.Type().IsScalar()) Remap(field.Type(), field.Address());
        });
    }

    // What a shared_ptr holds belongs to the source as much as to the copy, so it is left alone.
    void Remap(const ValueType& type, void* value) {
        // A list or map of scalars can hold no reference, so its items are not walked.
        const ValueType* element = type.Element();
        if (element && element->IsScalar()) return;
        switch (type.GetKind()) {
        case ValueType::Kind::Reference:
            // A field that points to a child of the source now points to that child's copy.
            if (const auto copy = copies.find(type.GetObject(value)); copy != copies.end())
                type.SetObject(value, copy->second);
            break;
        case ValueType::Kind::Record: RemapFields(*type.RecordClass(), value); break;
        case ValueType::Kind::List:
            for (size_t i = 0; i < type.Size(value); ++i) Remap(*element, type.At(value, i));
            break;
        case ValueType::Kind::Map:
            type.ForEachEntry(value, [&](const std::string&, void* item) { Remap(*element, item); });
            break;
        case ValueType::Kind::Nullable:
            if (!type.IsShared() && type.Held(value)) Remap(*element, type.Held(value));
            break;
        default: break;
        }
    }

    std::unordered_map<const Object*, Object*> copies;
    std::vector<Component*> copiedComponents;
};

Ref<Node> Instantiate(Ref<Node> source, Ref<Node> parent) {
    return Cloner::Clone(*source, parent, source->ActiveSelf());
}

Ref<Node> InstantiateInactive(Ref<Node> source, Ref<Node> parent) { return Cloner::Clone(*source, parent, false); }
