// Small helpers over nodes, components and renderers. Those that say so do nothing to a missing one.
#pragma once

#include "engine/scene/Component.h"

class Drawable;
class Texture;

namespace ComponentEx {

// Switches the component's node; safe on a missing component.
inline void SetActive(Ref<Component> com, bool active) {
    if (com) com->node->SetActive(active);
}

}

namespace NodeEx {

inline void SetActiveSafe(Ref<Node> go, bool active) {
    if (go) go->SetActive(active);
}

// Raises the node's first drawable or, with `contineChild`, every drawable at and below it, inactive ones included.
void AddOrder(Ref<Node> go, int order, bool contineChild);

// Missing when the node is.
template <class T>
Ref<T> TryAddCompenent(Ref<Node> go) {
    return go ? go->GetOrAddComponent<T>() : nullptr;
}

}

namespace NodeU {

// A negative width or height keeps the present one.
void ChangeRectTransformSizeDelta(Ref<Node> rect, float width, float height);
// Zero when either is missing.
Vec3 GetLocalPosInNewParent(Ref<Node> child, Ref<Node> parent);
// Without a jump on screen; nothing when either is missing.
void MoveToNewParentAndCorrectPos(Ref<Node> child, Ref<Node> parent);
// Only the node's own particles.
void RestartParticleSystem(Ref<Node> obj);
void ClearTrails_Particle(Ref<Node> obj);
// At the end of the frame.
void RemoveAllChild(Ref<Node> parent, Ref<Node> except = {});

template <class T>
Ref<T> GetOrAddComponent(Ref<Node> node) {
    return node->GetOrAddComponent<T>();
}

template <class T>
Ref<T> GetOrAddComponent(Ref<Node> node, bool& added) {
    added = !node->GetComponent<T>();
    return node->GetOrAddComponent<T>();
}

}

// Shader values of one renderer, which leave its shared material alone.
namespace RendererEx {

void SetRendererMaterialProperty(Ref<Drawable> renderer, std::string_view name, float value);
void SetRendererMaterialProperty(Ref<Drawable> renderer, std::string_view name, int value);
void SetRendererMaterialProperty(Ref<Drawable> renderer, std::string_view name1, std::string_view name2, int value1,
                                 int value2);
void SetRendererMaterialProperty(Ref<Drawable> renderer, std::string_view name, std::shared_ptr<Texture> value);
void SetRendererMaterialProperty(Ref<Drawable> renderer, std::string_view name, Vec4 value);
void SetRendererMaterialProperty(Ref<Drawable> renderer, std::string_view name, Color value);
void SetRendererMaterialProperty(Ref<Drawable> renderer, std::string_view name, const std::vector<Vec4>& values);

}

// Both are zero for what is missing.
namespace RectTransformEx {

Vec2 AnchoredPosition(Ref<Component> component);
// From the pivot to the centre of the rectangle.
Vec2 PivotOffset(Ref<Node> trans);

}
