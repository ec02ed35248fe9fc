#include "engine/render/SceneOrder.h"

#include "engine/core/Fault.h"
#include "engine/os/Display.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Groups.h"
#include "engine/render/Masks.h"
#include "engine/scene/Scenes.h"

#include <typeinfo>

namespace {

// Nothing further than this from a camera is shown, so a node can be put away by its z.
constexpr float kViewDepth = 500;

enum class Role {
    None,
    Canvas,
    CanvasGroup,
    TintGroup,
    SortingGroup,
    DrawableGroup,
    Graphic,
    Drawable,
    RectMask,
    ImageMask,
    SpriteMask,
    Unmasked
};

Role FindRole(Component* component) {
    if (dynamic_cast<Graphic*>(component)) return Role::Graphic;
    if (dynamic_cast<DrawableGroup*>(component)) return Role::DrawableGroup;
    if (dynamic_cast<Drawable*>(component)) return Role::Drawable;
    if (dynamic_cast<Canvas*>(component)) return Role::Canvas;
    if (dynamic_cast<CanvasGroup*>(component)) return Role::CanvasGroup;
    if (dynamic_cast<TintGroup*>(component)) return Role::TintGroup;
    if (dynamic_cast<SortingGroup*>(component)) return Role::SortingGroup;
    if (dynamic_cast<RectMask*>(component)) return Role::RectMask;
    if (dynamic_cast<ImageMask*>(component)) return Role::ImageMask;
    if (dynamic_cast<SpriteMask*>(component)) return Role::SpriteMask;
    if (dynamic_cast<Unmasked*>(component)) return Role::Unmasked;
    return Role::None;
}

// Remembered by class: the casts are too slow for every component of every frame.
Role RoleOf(Component* component) {
    static std::unordered_map<const std::type_info*, Role> roles;
    const auto [found, isNew] = roles.try_emplace(&typeid(*component));
    if (isNew) found->second = FindRole(component);
    return found->second;
}

Affine NodeToScreen(const Node& node, const Affine& worldToScreen) {
    const Mat4& toWorld = node.WorldMatrix();
    const float scale = worldToScreen.right.x;
    return {Vec2(toWorld[0]) * scale, Vec2(toWorld[1]) * scale, worldToScreen(Vec2(toWorld[3]))};
}

}

void SceneOrder::Collect() {
    scopes.assign(1, Scope{});
    entries.clear();
    clips.clear();
    cells.clear();
    spriteMasks.clear();
    views.clear();
    viewOfLayer.fill(std::nullopt);
    Visit(*Scenes::World(), {});
    Sort();
    backToFront.clear();
    Flatten(kWorld);
}

void SceneOrder::Visit(Node& node, Inherited inherited) {
    if (!node.ActiveSelf()) return;
    const NodeParts parts = PartsOf(node);
    if (parts.hidden) return;

    if (const CanvasGroup* group = parts.canvasGroup) {
        const bool afresh = group->IgnoresParentGroups();
        inherited.groupAlpha = (afresh ? 1 : inherited.groupAlpha) * Math::Clamp01(group->Alpha());
        inherited.takesPointers = (afresh || inherited.takesPointers) && group->BlocksRaycasts();
    }
    if (parts.tintGroup) {
        inherited.tint = inherited.tint * parts.tintGroup->color;
        inherited.flash = std::max(inherited.flash, parts.tintGroup->flash);
    }
    if (parts.unmasked) {
        inherited.clip = kNone;
        inherited.imageMask = {};
    }
    if (parts.canvas) EnterCanvas(node, *parts.canvas, inherited);
    if (parts.sortingGroup) EnterScope(node, parts.sortingGroup->SortingOrder(), false, inherited);
    if (const Drawable* group = parts.drawableGroup) {
        inherited.view = ViewOf(node, inherited);
        if (inherited.view == kNone) return;
        inherited.tint = inherited.tint * group->GetColor();
        inherited.group = group;
        EnterScope(node, group->SortingOrder(), inherited.onCanvas, inherited);
    }

    for (Drawable* drawable : nodeDrawables) AddDrawable(node, *drawable, inherited);
    if (parts.rectMask || parts.imageMask || parts.spriteMask) AddMasks(node, parts, inherited);
    for (const Ref<Node>& child : node.ChildSpan()) Visit(*child, inherited);
}

SceneOrder::NodeParts SceneOrder::PartsOf(Node& node) {
    NodeParts parts;
    nodeDrawables.clear();
    for (const Ref<Component>& held : node.ComponentSpan()) {
        Component* component = &*held;
        const Role role = RoleOf(component);
        if (!component->Enabled()) {
            parts.hidden |= role == Role::Canvas || role == Role::DrawableGroup;
            continue;
        }
        switch (role) {
        case Role::None: break;
        case Role::Canvas: parts.canvas = static_cast<Canvas*>(component); break;
        case Role::CanvasGroup: parts.canvasGroup = static_cast<CanvasGroup*>(component); break;
        case Role::TintGroup: parts.tintGroup = static_cast<TintGroup*>(component); break;
        case Role::SortingGroup: parts.sortingGroup = static_cast<SortingGroup*>(component); break;
        case Role::DrawableGroup: parts.drawableGroup = static_cast<Drawable*>(component); break;
        case Role::RectMask: parts.rectMask = static_cast<RectMask*>(component); break;
        case Role::ImageMask: parts.imageMask = static_cast<ImageMask*>(component); break;
        case Role::SpriteMask: parts.spriteMask = static_cast<SpriteMask*>(component); break;
        case Role::Unmasked: parts.unmasked = true; break;
        case Role::Graphic:
            parts.graphic = static_cast<Graphic*>(component);
            if (purpose == Purpose::Drawing || parts.graphic->RaycastTarget()) nodeDrawables.push_back(parts.graphic);
            break;
        case Role::Drawable:
            if (purpose == Purpose::Drawing) nodeDrawables.push_back(static_cast<Drawable*>(component));
            break;
        }
    }
    if (purpose == Purpose::Drawing && parts.imageMask && !parts.imageMask->showGraphic)
        std::erase(nodeDrawables, parts.graphic);
    return parts;
}

void SceneOrder::EnterCanvas(Node& node, const Canvas& canvas, Inherited& inherited) {
    if (inherited.onCanvas && !canvas.OverrideSorting()) return;
    if (!inherited.onCanvas) inherited.view = AddView(canvas.View());
    inherited.onCanvas = true;
    inherited.scope = kWorld;
    inherited.clip = kNone;
    inherited.imageMask = {};
    EnterScope(node, canvas.SortingOrder(), true, inherited);
}

void SceneOrder::EnterScope(Node& node, int order, bool inHierarchyOrder, Inherited& inherited) {
    const int scope = static_cast<int>(scopes.size());
    scopes.push_back({.entry = static_cast<int>(entries.size()), .inHierarchyOrder = inHierarchyOrder});
    entries.push_back({nullptr, scope, order, node.Position().z, {}, inherited});
    inherited.scope = scope;
}

void SceneOrder::AddDrawable(Node& node, Drawable& drawable, Inherited inherited) {
    const bool wanted = purpose == Purpose::Drawing ? inherited.groupAlpha * inherited.tint.a > 0
                                                    : inherited.onCanvas && inherited.takesPointers;
    if (!wanted) return;
    inherited.view = ViewOf(node, inherited);
    if (inherited.view == kNone) return;
    const View& view = views[inherited.view];
    const float depth = node.Position().z;
    if (std::abs(depth - view.mapping.center.z) > kViewDepth) return;
    entries.push_back({&drawable, kNone, drawable.SortingOrder(), depth, NodeToScreen(node, view.toScreen), inherited});
}

void SceneOrder::AddMasks(Node& node, const NodeParts& parts, Inherited& inherited) {
    const int view = ViewOf(node, inherited);
    // A mask serves what is shown even when no camera sees its own layer.
    const Affine toScreen = NodeToScreen(node, views[view != kNone ? view : AddView(ScreenView::Of(node))].toScreen);
    const auto clipTo = [&](const Rect& rect, Vec2 softness) {
        clips.push_back({MaskCell::FromRect(rect, toScreen, softness), inherited.clip});
        inherited.clip = static_cast<int>(clips.size()) - 1;
    };
    if (parts.rectMask) clipTo(parts.rectMask->ClipRect(), parts.rectMask->softness);
    if (parts.imageMask) clipTo(node.GetRect(), Vec2(0));
    if (purpose != Purpose::Drawing) return;

    if (parts.imageMask && parts.graphic) {
        Guard("building a mask", [&] { inherited.imageMask = AddCells(parts.graphic->GetMesh(), toScreen); });
    }
    if (parts.spriteMask) {
        maskShape.Clear();
        parts.spriteMask->AddShape(maskShape);
        spriteMasks.push_back({parts.spriteMask, inherited.scope, AddCells(maskShape, toScreen)});
    }
}

SceneOrder::CellRange SceneOrder::AddCells(const Mesh& mesh, const Affine& toScreen) {
    const int first = static_cast<int>(cells.size());
    MaskCell::AddMesh(cells, mesh, toScreen);
    return {first, static_cast<int>(cells.size()) - first};
}

int SceneOrder::AddView(const ScreenView& mapping) {
    const Affine toScreen{{mapping.pixelsPerUnit, 0}, {0, mapping.pixelsPerUnit}, mapping.ToScreen(Vec3(0))};
    views.push_back({mapping, toScreen, mapping.pixels == Rect::FromCorners(Vec2(0), Display::Size()),
                     MaskCell::FromRect(mapping.pixels, {})});
    return static_cast<int>(views.size()) - 1;
}

int SceneOrder::ViewOf(const Node& node, const Inherited& inherited) {
    if (inherited.view != kNone) return inherited.view;
    std::optional<int>& view = viewOfLayer[node.Layer() & (kLayerCount - 1)];
    if (!view) {
        if (const Ref<Camera> camera = Camera::ForLayer(node.Layer()))
            view = AddView(camera->View());
        else
            view = Camera::AnyEnabled() ? kNone : AddView(ScreenView::Default());
    }
    return *view;
}

// Entries were added in hierarchy order, so their indices settle every tie.
void SceneOrder::Sort() {
    for (const Entry& entry : entries) scopes[entry.inherited.scope].count++;
    int first = 0;
    for (Scope& scope : scopes) {
        scope.firstSorted = first;
        first += std::exchange(scope.count, 0);
    }
    sorted.resize(entries.size());
    for (int i = 0; i < std::ssize(entries); i++) {
        Scope& scope = scopes[entries[i].inherited.scope];
        sorted[scope.firstSorted + scope.count++] = i;
    }
    const auto isBehind = [this](int a, int b) {
        return std::tuple(entries[a].order, -entries[a].depth, a) < std::tuple(entries[b].order, -entries[b].depth, b);
    };
    for (const Scope& scope : scopes) {
        const auto begin = sorted.begin() + scope.firstSorted;
        if (!scope.inHierarchyOrder) std::sort(begin, begin + scope.count, isBehind);
    }
}

void SceneOrder::Flatten(int scope) {
    for (int index : std::span(sorted).subspan(scopes[scope].firstSorted, scopes[scope].count)) {
        if (entries[index].drawable)
            backToFront.push_back(index);
        else
            Flatten(entries[index].innerScope);
    }
}

void SceneOrder::Paint(ScreenPainter& painter) const {
    for (int index : backToFront) {
        PreparePaint(entries[index], painter.state);
        Guard("drawing", [&] { entries[index].drawable->Draw(painter); });
    }
}

void SceneOrder::PreparePaint(const Entry& entry, PaintState& state) const {
    const Inherited& inherited = entry.inherited;
    const View& view = views[inherited.view];
    state.localToScreen = entry.toScreen;
    state.worldToScreen = view.toScreen;
    state.tint = inherited.tint.WithAlpha(inherited.tint.a * inherited.groupAlpha);
    state.flash = inherited.flash;

    const Drawable& own = *entry.drawable;
    const Drawable& fallback = inherited.group ? *inherited.group : own;
    state.material = (own.GetMaterial() ? own : fallback).GetMaterial().Data().get();
    state.properties = &(own.Properties().Empty() ? fallback : own).Properties();

    state.clips.clear();
    if (!view.coversScreen) state.clips.push_back(&view.edge);
    for (int clip = inherited.clip; clip != kNone; clip = clips[clip].outer) state.clips.push_back(&clips[clip].cell);

    const MaskInteraction interaction =
        (own.GetMaskInteraction() != MaskInteraction::None ? own : fallback).GetMaskInteraction();
    state.maskCells.clear();
    state.maskInverted = interaction == MaskInteraction::Outside;
    state.masked = interaction != MaskInteraction::None || inherited.imageMask.count != kNone;
    if (interaction != MaskInteraction::None)
        GatherSpriteMasks(entry, state);
    else
        GatherCells(inherited.imageMask, state);
}

// A mask in an outer scope judges a drawable by the order of the group that holds it there. The world's masks
// do not reach into canvases.
void SceneOrder::GatherSpriteMasks(const Entry& entry, PaintState& state) const {
    for (const Entry* member = &entry;; member = &entries[scopes[member->inherited.scope].entry]) {
        for (const PlacedSpriteMask& placed : spriteMasks)
            if (placed.scope == member->inherited.scope && placed.mask->Reaches(member->order))
                GatherCells(placed.cells, state);
        if (member->inherited.scope == kWorld || scopes[member->inherited.scope].inHierarchyOrder) return;
    }
}

void SceneOrder::GatherCells(CellRange range, PaintState& state) const {
    for (int i = 0; i < range.count; i++) state.maskCells.push_back(&cells[range.first + i]);
}

bool SceneOrder::IsHit(const Entry& entry, Vec2 screenPoint) const {
    if (!views[entry.inherited.view].mapping.pixels.Contains(screenPoint)) return false;
    for (int clip = entry.inherited.clip; clip != kNone; clip = clips[clip].outer)
        if (!clips[clip].cell.Contains(screenPoint)) return false;
    const std::optional<Vec2> local = entry.toScreen.Inverse(screenPoint);
    return local && static_cast<const Graphic*>(entry.drawable)->Hits(*local);
}

std::vector<Ref<Graphic>> SceneOrder::HitsAt(Vec2 screenPoint) const {
    std::vector<Ref<Graphic>> hits;
    for (auto index = backToFront.rbegin(); index != backToFront.rend(); ++index)
        if (IsHit(entries[*index], screenPoint)) hits.emplace_back(static_cast<Graphic*>(entries[*index].drawable));
    return hits;
}

std::vector<Ref<Graphic>> GraphicsAt(Vec2 screenPoint) {
    static SceneOrder order(SceneOrder::Purpose::Pointers);
    order.Collect();
    return order.HitsAt(screenPoint);
}

std::vector<Ref<Drawable>> SceneOrder::BackToFront() const {
    std::vector<Ref<Drawable>> drawn;
    drawn.reserve(backToFront.size());
    for (int index : backToFront) drawn.emplace_back(entries[index].drawable);
    return drawn;
}

std::vector<Ref<Drawable>> DrawnBackToFront() {
    SceneOrder order(SceneOrder::Purpose::Drawing);
    order.Collect();
    return order.BackToFront();
}
