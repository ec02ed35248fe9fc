/*
 * Adjusts scene nodes and their drawables: sorting order, size, parent, particles, children and
 * per-renderer shader values. The functions keep no state and do not call one another; each acts
 * on the node or renderer it is given. Some answer a missing argument with zero or do nothing, but
 * AddOrder, ChangeRectTransformSizeDelta, RemoveAllChild and the RendererEx setters need a real
 * node or renderer to work on.
 */
#include "game/core/nodes/NodeEx.h"

#include "engine/particles/Particles.h"
#include "engine/render/Drawable.h"

void NodeEx::AddOrder(Ref<Node> go, int order, bool contineChild) {
    // The order is added to the present one, so 10 turns drawables at 2 and 5 into 12 and 15 and
    // keeps their relation; a second call adds again.
    const auto raise = [order](Ref<Drawable> drawable) {
        if (drawable) drawable->SetSortingOrder(drawable->SortingOrder() + order);
    };
    if (!contineChild) return raise(go->GetComponent<Drawable>());
    for (const Ref<Drawable>& drawable : go->GetComponentsInChildren<Drawable>(true)) raise(drawable);
}

namespace NodeU {

void ChangeRectTransformSizeDelta(Ref<Node> rect, float width, float height) {
    // Passing (-1, 80) when the size delta is (200, 50) gives (200, 80); zero counts as a real
    // size.
    const Vec2 present = rect->SizeDelta();
    rect->SetSizeDelta({width < 0 ? present.x : width, height < 0 ? present.y : height});
}

Vec3 GetLocalPosInNewParent(Ref<Node> child, Ref<Node> parent) {
    return child && parent ? parent->InverseTransformPoint(child->Position()) : Vec3(0);
}

void MoveToNewParentAndCorrectPos(Ref<Node> child, Ref<Node> parent) {
    if (child && parent) child->SetParent(parent);
}

void RestartParticleSystem(Ref<Node> obj) {
    const Ref<Particles> particles = obj ? obj->GetComponent<Particles>() : nullptr;
    if (!particles) return;
    particles->Stop();
    particles->Clear();
    particles->Play();
}

void ClearTrails_Particle(Ref<Node> obj) {
    if (!obj) return;
    for (const Ref<Particles>& particles : obj->GetComponentsInChildren<Particles>()) particles->Clear();
}

void RemoveAllChild(Ref<Node> parent, Ref<Node> except) {
    // Destruction waits for the end of the frame, so the span can be walked meanwhile. With no
    // exception given, the children all go.
    for (const Ref<Node>& child : parent->ChildSpan()) {
        if (child != except) Destroy(child);
    }
}

}

namespace RendererEx {

void SetRendererMaterialProperty(Ref<Drawable> renderer, std::string_view name, float value) {
    renderer->Properties().SetFloat(name, value);
}

// The argument's type picks the overload: 1 is written with SetInt, 1.0f with SetFloat.
void SetRendererMaterialProperty(Ref<Drawable> renderer, std::string_view name, int value) {
    renderer->Properties().SetInt(name, value);
}

void SetRendererMaterialProperty(Ref<Drawable> renderer, std::string_view name1, std::string_view name2, int value1,
                                 int value2) {
    renderer->Properties().SetInt(name1, value1);
    renderer->Properties().SetInt(name2, value2);
}

void SetRendererMaterialProperty(Ref<Drawable> renderer, std::string_view name, std::shared_ptr<Texture> value) {
    renderer->Properties().SetTexture(name, std::move(value));
}

void SetRendererMaterialProperty(Ref<Drawable> renderer, std::string_view name, Vec4 value) {
    renderer->Properties().SetVector(name, value);
}

void SetRendererMaterialProperty(Ref<Drawable> renderer, std::string_view name, Color value) {
    renderer->Properties().SetColor(name, value);
}

void SetRendererMaterialProperty(Ref<Drawable> renderer, std::string_view name, const std::vector<Vec4>& values) {
    renderer->Properties().SetVectorArray(name, values);
}

}

Vec2 RectTransformEx::AnchoredPosition(Ref<Component> component) {
    return component ? component->node->AnchoredPosition() : Vec2(0);
}

Vec2 RectTransformEx::PivotOffset(Ref<Node> trans) { return trans ? trans->GetRect().Center() : Vec2(0); }
