/*
 * Turns the node tree into one back-to-front list of drawables. Collect walks the tree into flat
 * lists that refer to each other by index: each drawable or group becomes an entry in a scope,
 * Sort orders the entries within their scopes, and Flatten unrolls the scopes into backToFront.
 * Paint, HitsAt and BackToFront read that list, so Collect has to run before them. A walk for
 * drawing also notes the stretch of each list that a node and its descendants filled, called a
 * slice. The next walk copies a slice whose node still stands as it did, and Paint then sends such
 * drawables again without drawing them.
 */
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

// A component has one role, and PartsOf and WatchedValues both choose their static_cast by it, so
// a new role needs a case in each as well as a test in FindRole.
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

// The order of the tests matters: graphics and drawable groups are drawables too, so testing
// Drawable first would give them the wrong role.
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
    // Keyed by the address of the class's type_info. try_emplace puts in Role::None for a class
    // not met before, and the casts then run once to replace it.
    static std::unordered_map<const std::type_info*, Role> roles;
    const auto [found, isNew] = roles.try_emplace(&typeid(*component));
    if (isNew) found->second = FindRole(component);
    return found->second;
}

// Reads the scale from right.x alone, which holds because AddView builds its mappings with one
// scale for both axes and no rotation. With 100 pixels to the unit, a node whose x axis is (2, 0)
// in the world gets (200, 0) on the screen.
Affine NodeToScreen(const Node& node, const Affine& worldToScreen) {
    const Mat4& toWorld = node.WorldMatrix();
    const float scale = worldToScreen.right.x;
    return {Vec2(toWorld[0]) * scale, Vec2(toWorld[1]) * scale, worldToScreen(Vec2(toWorld[3]))};
}

}

void SceneOrder::Collect() {
    // The walk before becomes the one to copy from, so this has to come before the lists are
    // cleared.
    std::swap(now, last);
    // Starts with one scope, the world's, from which Flatten sets out at the end.
    scopes.assign(1, Scope{});
    entries.clear();
    clips.clear();
    cells.clear();
    spriteMasks.clear();
    views.clear();
    now.watched.clear();
    now.slices.clear();
    // An empty optional means the layer has not been asked about in this walk; kNone in it means
    // that it was, and no camera shows it.
    viewOfLayer.fill(std::nullopt);
    nodesWalked = 0;
    canvasesKept = 0;
    // What the last walk listed may be copied only if it was placed on a screen of this size.
    copying = purpose == Purpose::Drawing && DrawList::KeepsLastFrame() && screenSize == Display::Size();
    // Set after the comparison above, which needs the size of the walk before.
    screenSize = Display::Size();
    LayerViews shown;
    shown.anyCamera = Camera::AnyEnabled();
    for (int layer = 0; layer < kLayerCount; layer++) {
        if (const Ref<Camera> camera = Camera::ForLayer(layer)) {
            shown.views[layer] = camera->View();
            shown.seen |= 1u << layer;
        }
    }
    // Off canvases, places on the screen depend on the layers' cameras, so one changed camera view
    // stops copying there. Slices on canvases carry their own view and may still be copied.
    copyingWorld = copying && shown == layerViews;
    layerViews = shown;
    canvasesEntered = 0;
    // Taken before the walk and stored after it. A walk for pointers closes no stamp, since it
    // copies nothing.
    const uint64_t closed = purpose == Purpose::Drawing ? Node::CloseChangeStamp() : 0;
    Node& world = *Scenes::World();
    // A slice is listed before those of its descendants, so the world's stands first when the last
    // walk made any.
    Visit(world, {}, !last.slices.empty() && last.slices[0].node == &world ? 0 : kNone);
    // Set once the walk is over, because StillHolds compares nodes with the stamp of the walk
    // before while this one runs.
    lastWalkedIn = closed;
    Sort();
    backToFront.clear();
    Flatten(kWorld);
}

// lastSlice is the index of this node's slice in the last walk, or kNone when it has none. An
// inactive node leaves no slice, so it is walked afresh once it is active again.
void SceneOrder::Visit(Node& node, const Inherited& inherited, int lastSlice) {
    if (!node.ActiveSelf()) return;
    // Tried before the components are looked at, which is what makes an unchanged subtree cheap.
    // An outermost canvas has to wait, as its view comes from the canvas component that PartsOf
    // finds.
    if (lastSlice != kNone && !last.slices[lastSlice].canvasRoot &&
        StillHolds(last.slices[lastSlice], node, inherited, ViewMapping(inherited)))
        return CopySlice(lastSlice, inherited);
    nodesWalked++;
    const NodeParts parts = PartsOf(node);
    // A disabled canvas or drawable group hides its whole subtree, not just itself.
    if (parts.hidden) return;
    if (purpose != Purpose::Drawing) return VisitBody(node, parts, inherited, kNone);
    const bool canvasRoot = parts.canvas && !inherited.onCanvas;
    if (canvasRoot) {
        // A slice made when the node was not an outermost canvas cannot stand for one that now is.
        // Dropping it also makes the children walk without slices.
        if (lastSlice != kNone && !last.slices[lastSlice].canvasRoot) lastSlice = kNone;
        if (lastSlice != kNone && StillHolds(last.slices[lastSlice], node, inherited, parts.canvas->View())) {
            canvasesKept++;
            return CopySlice(lastSlice, inherited);
        }
    } else if (lastSlice != kNone && last.slices[lastSlice].canvasRoot) {
        lastSlice = kNone;
    }
    WalkSlice(node, parts, inherited, lastSlice);
}

// Gives a default view while none has been chosen, as happens off canvases outside a drawable
// group. Such slices then compare equal here, and copyingWorld answers for the cameras instead.
ScreenView SceneOrder::ViewMapping(const Inherited& inherited) const {
    return inherited.view != kNone ? views[inherited.view].mapping : ScreenView{};
}

// Wraps the walk of one node in a slice: the start is noted first, then the node's watched values
// and body are listed, then the end. Everything the subtree adds thus lies between the two marks.
void SceneOrder::WalkSlice(Node& node, const NodeParts& parts, const Inherited& inherited, int lastSlice) {
    const int index = static_cast<int>(now.slices.size());
    const bool canvasRoot = parts.canvas && !inherited.onCanvas;
    const int canvasesBefore = canvasesEntered;
    // The marks are taken before the slice is added, so begin.slice is its own index. A slice at 4
    // with three descendants ends at 8, one past the last of them.
    now.slices.push_back({.node = &node,
                          .begin = MarksNow(),
                          .incoming = inherited,
                          .view = canvasRoot ? parts.canvas->View() : ViewMapping(inherited),
                          .canvasRoot = canvasRoot});
    Watch(parts);
    VisitBody(node, parts, inherited, lastSlice);
    // Fetched by index only now, since the slices added for descendants may have moved the list in
    // memory.
    Slice& slice = now.slices[index];
    slice.end = MarksNow();
    slice.worldVersion = node.WorldVersion();
    // The count also grows when the node itself is the outermost canvas, or when a slice holding
    // one was copied.
    slice.holdsCanvas = canvasesEntered > canvasesBefore;
}

// Takes inherited by value, so what the node changes reaches its drawables and children but not
// its siblings. The steps are in order of effect: canvas before sorting group, so that the group
// lies inside the canvas, and drawables before masks, so that a mask leaves its own node's
// drawables alone.
void SceneOrder::VisitBody(Node& node, const NodeParts& parts, Inherited inherited, int lastSlice) {
    if (const CanvasGroup* group = parts.canvasGroup) {
        // A group that ignores its parents starts again from its own values: under a parent alpha
        // of 0.5, an alpha of 0.8 gives 0.4 normally and 0.8 afresh. Without that, pointers
        // refused above stay refused below.
        const bool afresh = group->IgnoresParentGroups();
        inherited.groupAlpha = (afresh ? 1 : inherited.groupAlpha) * Math::Clamp01(group->Alpha());
        inherited.takesPointers = (afresh || inherited.takesPointers) && group->BlocksRaycasts();
    }
    if (parts.tintGroup) {
        inherited.tint = inherited.tint * parts.tintGroup->color;
        inherited.flash = std::max(inherited.flash, parts.tintGroup->flash);
    }
    // Drops the masks from above for this node and all below it. A mask on the same node is added
    // later and still cuts the children. Sprite masks go by scope, so they are not affected.
    if (parts.unmasked) {
        inherited.clip = kNone;
        inherited.imageMask = {};
    }
    if (parts.canvas) EnterCanvas(node, *parts.canvas, inherited);
    if (parts.sortingGroup) EnterScope(node, parts.sortingGroup->SortingOrder(), false, inherited);
    if (const Drawable* group = parts.drawableGroup) {
        // Settles one view for the whole group from the group's own node, whatever layers its
        // descendants are on. With no view, the return skips the children as well.
        inherited.view = ViewOf(node, inherited);
        if (inherited.view == kNone) return;
        inherited.tint = inherited.tint * group->GetColor();
        inherited.group = group;
        EnterScope(node, group->SortingOrder(), inherited.onCanvas, inherited);
    }

    // nodeDrawables still belongs to this node here; the visits to the children below refill it.
    for (Drawable* drawable : nodeDrawables) AddDrawable(node, *drawable, inherited);
    if (parts.rectMask || parts.imageMask || parts.spriteMask) AddMasks(node, parts, inherited);
    // Each child's slice of the last walk is found among this node's, in order, as long as the children keep theirs.
    int next = lastSlice == kNone ? kNone : lastSlice + 1;
    const int end = lastSlice == kNone ? kNone : last.slices[lastSlice].end.slice;
    for (const Ref<Node>& child : node.ChildSpan()) {
        int found = kNone;
        // Steps from sibling to sibling, as end.slice is one past a slice's descendants. A child
        // that is not found leaves next in place, so a new child costs the others nothing. If A,
        // B, C become A, C, B, then A and C are found and B is walked afresh.
        for (int at = next; at != kNone && at < end; at = last.slices[at].end.slice) {
            if (last.slices[at].node != child.Get()) continue;
            found = at;
            next = last.slices[at].end.slice;
            break;
        }
        Visit(*child, inherited, found);
    }
}

namespace {

// Compares exactly, with no tolerance: a view that moved by a fraction of a pixel already counts
// as another.
bool SameView(const ScreenView& a, const ScreenView& b) {
    return a.center == b.center && a.pixelsPerUnit == b.pixelsPerUnit && a.pixels == b.pixels;
}

// The values of groups and masks that drawing reads and that their owners may write as plain fields.
std::array<float, 7> WatchedValues(Role role, const Component& component) {
    // Places that a role does not use are zero, so whole arrays can be compared. A field that
    // drawing comes to read from one of these components has to be added here if it can change
    // without the node being marked as changed.
    switch (role) {
    case Role::TintGroup: {
        const auto& tint = static_cast<const TintGroup&>(component);
        return {tint.color.r, tint.color.g, tint.color.b, tint.color.a, tint.flash};
    }
    case Role::CanvasGroup: {
        const auto& group = static_cast<const CanvasGroup&>(component);
        return {group.Alpha(), group.BlocksRaycasts() ? 1.f : 0.f, group.IgnoresParentGroups() ? 1.f : 0.f};
    }
    case Role::SortingGroup: return {static_cast<float>(static_cast<const SortingGroup&>(component).SortingOrder())};
    case Role::RectMask: {
        const auto& mask = static_cast<const RectMask&>(component);
        return {mask.padding.left,   mask.padding.right, mask.padding.top,
                mask.padding.bottom, mask.softness.x,    mask.softness.y};
    }
    case Role::ImageMask: return {static_cast<const ImageMask&>(component).showGraphic ? 1.f : 0.f};
    case Role::SpriteMask: {
        const auto& mask = static_cast<const SpriteMask&>(component);
        return {mask.customRange ? 1.f : 0.f, static_cast<float>(mask.backSortingOrder),
                static_cast<float>(mask.frontSortingOrder)};
    }
    case Role::Canvas: {
        const auto& canvas = static_cast<const Canvas&>(component);
        return {static_cast<float>(canvas.SortingOrder()), canvas.OverrideSorting() ? 1.f : 0.f};
    }
    default: return {};
    }
}

// A sprite does not fit among the floats, so a sprite mask has its sprite compared separately.
bool StillAsWatched(const Component& component, int role, const std::array<float, 7>& values, const Sprite& sprite) {
    return WatchedValues(Role(role), component) == values &&
           (Role(role) != Role::SpriteMask || static_cast<const SpriteMask&>(component).sprite == sprite);
}

// Material values may be written in place by whoever holds the material; a mesh is sent again only while they are
// still none.
bool PlainMaterial(const MaterialData* material) {
    // No material at all counts as plain.
    return !material ||
           (material->shading == Shading::Standard && material->blend == Blend::Normal && material->Empty());
}

}

// Lists the node's enabled groups and masks, skipping those it lacks. WalkSlice calls this after
// taking the begin marks, so the values fall inside the node's slice and are checked along with
// its descendants'.
void SceneOrder::Watch(const NodeParts& parts) {
    const auto watch = [this](const Component* component, Role role) {
        if (!component) return;
        now.watched.push_back(
            {component, static_cast<int>(role), WatchedValues(role, *component),
             role == Role::SpriteMask ? static_cast<const SpriteMask*>(component)->sprite : Sprite()});
    };
    watch(parts.canvas, Role::Canvas);
    watch(parts.canvasGroup, Role::CanvasGroup);
    watch(parts.tintGroup, Role::TintGroup);
    watch(parts.sortingGroup, Role::SortingGroup);
    watch(parts.rectMask, Role::RectMask);
    watch(parts.imageMask, Role::ImageMask);
    watch(parts.spriteMask, Role::SpriteMask);
}

// Whether a slice of the last walk lists what walking the node would list now. Indices into what lies outside it
// may differ, as long as each points to what the node inherits.
bool SceneOrder::StillHolds(const Slice& slice, const Node& node, const Inherited& inherited,
                            const ScreenView& view) const {
    const Inherited& was = slice.incoming;
    // Off canvases a slice holds what each layer's camera placed, and one that holds a canvas is walked, for the canvas
    // to be judged by its own view.
    if (!was.onCanvas && !slice.canvasRoot && (!copyingWorld || slice.holdsCanvas)) return false;
    // Values that a copied entry carries, such as tint and alpha, must be equal, while for indices
    // it is enough that both or neither point to something, since CopySlice redirects them. These
    // tests must precede the watched ones, which follow the stored component pointers.
    if (!copying || node.ChangedIn() > lastWalkedIn || slice.worldVersion != node.WorldVersion() ||
        !SameView(slice.view, view) || was.onCanvas != inherited.onCanvas || was.group != inherited.group ||
        was.tint != inherited.tint || was.groupAlpha != inherited.groupAlpha || was.flash != inherited.flash ||
        was.takesPointers != inherited.takesPointers || (was.scope == kWorld) != (inherited.scope == kWorld) ||
        (was.clip == kNone) != (inherited.clip == kNone) ||
        (was.imageMask.count == kNone) != (inherited.imageMask.count == kNone))
        return false;
    // Unchanged since, so every watched component is still there.
    return std::all_of(last.watched.begin() + slice.begin.watched, last.watched.begin() + slice.end.watched,
                       [](const Watched& watched) {
                           return StillAsWatched(*watched.component, watched.role, watched.values, watched.sprite);
                       });
}

// The values are given by position, so they have to keep the order of the fields of Marks, as does
// the shift in CopySlice.
SceneOrder::Marks SceneOrder::MarksNow() const {
    return {static_cast<int>(scopes.size()),      static_cast<int>(entries.size()),     static_cast<int>(clips.size()),
            static_cast<int>(cells.size()),       static_cast<int>(spriteMasks.size()), static_cast<int>(views.size()),
            static_cast<int>(now.watched.size()), static_cast<int>(now.slices.size())};
}

namespace {}

// Copies the slice and its descendants' slices. An index into the slice moves by as much as its list has grown since;
// one to what the node inherited points to what it inherits now.
void SceneOrder::CopySlice(int lastSlice, const Inherited& inherited) {
    const Slice& slice = last.slices[lastSlice];
    const Marks& from = slice.begin;
    const Inherited& was = slice.incoming;
    // Keeps holdsCanvas right for the slices around this one, which only ask whether the count
    // grew; adding one is enough however many canvases the slice holds.
    if (slice.canvasRoot || slice.holdsCanvas) canvasesEntered++;
    // Off canvases a drawable is placed by its layer's camera, whose view this walk may not have listed yet, or listed
    // in another place.
    std::array<int, kLayerCount> layerView;
    layerView.fill(kNone);
    // Picks out views listed before the slice that the node did not inherit: those found through a
    // drawable's layer.
    const auto outerView = [&](int index) { return index != kNone && index < from.view && index != was.view; };
    const auto needLayer = [&](int index) {
        if (!outerView(index)) return;
        const int layer = last.views[index].layer;
        if (layer != kNone && layerView[layer] == kNone) layerView[layer] = LayerView(layer);
    };
    // On a canvas the view is inherited, so no layer has to be looked up.
    if (!was.onCanvas) {
        for (int i = from.entry; i < slice.end.entry; i++) needLayer(last.entries[i].inherited.view);
        for (int i = lastSlice + 1; i < slice.end.slice; i++) needLayer(last.slices[i].incoming.view);
    }
    // Taken after the layers' views are settled, because LayerView may add to views. Marks from
    // before that would put each copied view index off by the number added.
    const Marks to = MarksNow();
    // If the slice's scopes began at 5 and now begin at 3, index 7 becomes 5. An index that is
    // neither inside nor inherited is the world's, which a canvas's entry carries and which is the
    // same in each walk.
    const auto scope = [&](int& index) {
        if (index >= from.scope)
            index += to.scope - from.scope;
        else if (index == was.scope)
            index = inherited.scope;
    };
    const auto clip = [&](int& index) {
        if (index >= from.clip)
            index += to.clip - from.clip;
        else if (index != kNone && index == was.clip)
            index = inherited.clip;
    };
    // Three cases: a view listed inside the slice moves with it, the inherited one is replaced by
    // today's, and a layer's view from outside is looked up by its layer.
    const auto view = [&](int& index) {
        if (index >= from.view)
            index += to.view - from.view;
        else if (index != kNone && index == was.view)
            index = inherited.view;
        else if (outerView(index) && last.views[index].layer != kNone)
            index = layerView[last.views[index].layer];
    };
    // A count of kNone means no image mask and is left alone. A count of 0 is a mask without
    // cells, which still masks.
    const auto mask = [&](CellRange& range) {
        if (range.count != kNone && range.first >= from.cell)
            range.first += to.cell - from.cell;
        else if (range.count != kNone && range.first == was.imageMask.first && range.count == was.imageMask.count)
            range = inherited.imageMask;
    };
    const auto place = [&](Inherited& moved) {
        scope(moved.scope);
        clip(moved.clip);
        view(moved.view);
        mask(moved.imageMask);
    };

    // Copied whole, then each index put right where it stands.
    const auto copy = [](auto& into, const auto& from, int begin, int end) {
        // The span holds only until the list grows again, so each loop below finishes with its
        // copies before anything more is added to that list.
        const size_t first = into.size();
        into.insert(into.end(), from.begin() + begin, from.begin() + end);
        return std::span(into).subspan(first);
    };
    // Counts entries, not scopes, since Scope::entry is the index of the entry that stands for the
    // scope.
    const int scopeShift = to.entry - from.entry;
    for (Scope& copied : copy(scopes, last.scopes, from.scope, slice.end.scope)) {
        copied.entry += scopeShift;
        // The last Sort left its count here, and the coming one adds to whatever it finds.
        copied.count = 0;
    }
    // The entry's step is copied unchanged, for it is how Paint finds what the drawable sent last
    // time.
    for (Entry& copied : copy(entries, last.entries, from.entry, slice.end.entry)) {
        if (copied.innerScope != kNone) scope(copied.innerScope);
        place(copied.inherited);
    }
    for (Clip& copied : copy(clips, last.clips, from.clip, slice.end.clip)) clip(copied.outer);
    copy(cells, last.cells, from.cell, slice.end.cell);
    for (PlacedSpriteMask& copied : copy(spriteMasks, last.spriteMasks, from.spriteMask, slice.end.spriteMask)) {
        scope(copied.scope);
        // AddMasks adds a sprite mask and its cells together, so the cells lie inside the slice
        // and a plain shift is right.
        copied.cells.first += to.cell - from.cell;
    }
    copy(views, last.views, from.view, slice.end.view);
    copy(now.watched, last.watched, from.watched, slice.end.watched);
    const Marks shift{
        to.scope - from.scope,           to.entry - from.entry, to.clip - from.clip,       to.cell - from.cell,
        to.spriteMask - from.spriteMask, to.view - from.view,   to.watched - from.watched, to.slice - from.slice};
    bool first = true;
    for (Slice& copied : copy(now.slices, last.slices, lastSlice, slice.end.slice)) {
        for (Marks* marks : {&copied.begin, &copied.end}) {
            marks->scope += shift.scope;
            marks->entry += shift.entry;
            marks->clip += shift.clip;
            marks->cell += shift.cell;
            marks->spriteMask += shift.spriteMask;
            marks->view += shift.view;
            marks->watched += shift.watched;
            marks->slice += shift.slice;
        }
        // The first copy is the node's own slice, which takes what the node inherits now, for the
        // next walk to compare with. Its descendants' slices have their indices moved instead.
        if (std::exchange(first, false))
            copied.incoming = inherited;
        else
            place(copied.incoming);
    }
}

// Sorts the node's components by role and refills nodeDrawables, which is good until the next
// call. When several enabled components share a role, the last one counts, but drawables and
// graphics are all listed.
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
            // Pointers meet only graphics that ask for them; other drawables are left out of such
            // a walk. HitsAt relies on this when it casts entries to Graphic.
            if (purpose == Purpose::Drawing || parts.graphic->RaycastTarget()) nodeDrawables.push_back(parts.graphic);
            break;
        case Role::Drawable:
            if (purpose == Purpose::Drawing) nodeDrawables.push_back(static_cast<Drawable*>(component));
            break;
        }
    }
    // A mask may hide the graphic that shapes it. The graphic leaves the drawing list but stays in
    // parts, where AddMasks takes its mesh.
    if (purpose == Purpose::Drawing && parts.imageMask && !parts.imageMask->showGraphic)
        std::erase(nodeDrawables, parts.graphic);
    return parts;
}

// A nested canvas changes nothing unless it overrides sorting. Then it keeps the outer canvas's
// view, tint and alpha, but leaves its clips and image mask and is sorted in the world's scope
// beside the outermost canvases.
void SceneOrder::EnterCanvas(Node& node, const Canvas& canvas, Inherited& inherited) {
    if (inherited.onCanvas && !canvas.OverrideSorting()) return;
    if (!inherited.onCanvas) {
        inherited.view = AddView(canvas.View());
        canvasesEntered++;
    }
    inherited.onCanvas = true;
    inherited.scope = kWorld;
    inherited.clip = kNone;
    inherited.imageMask = {};
    EnterScope(node, canvas.SortingOrder(), true, inherited);
}

// The scope and the entry that stands for it point to each other. With 3 scopes and 10 entries
// listed, scope 3 gets entry 10 and entry 10 gets inner scope 3.
void SceneOrder::EnterScope(Node& node, int order, bool inHierarchyOrder, Inherited& inherited) {
    const int scope = static_cast<int>(scopes.size());
    scopes.push_back({.entry = static_cast<int>(entries.size()), .inHierarchyOrder = inHierarchyOrder});
    // Added before inherited.scope changes, so the entry itself is sorted in the outer scope while
    // what follows goes into the new one.
    entries.push_back({nullptr, scope, order, node.Position().z, {}, inherited});
    inherited.scope = scope;
}

// Drawing leaves out what would be fully transparent. Pointers ignore alpha, so an invisible
// graphic on a canvas can still be hit.
void SceneOrder::AddDrawable(Node& node, Drawable& drawable, Inherited inherited) {
    const bool wanted = purpose == Purpose::Drawing ? inherited.groupAlpha * inherited.tint.a > 0
                                                    : inherited.onCanvas && inherited.takesPointers;
    if (!wanted) return;
    inherited.view = ViewOf(node, inherited);
    if (inherited.view == kNone) return;
    const View& view = views[inherited.view];
    const float depth = node.Position().z;
    // Measured from the view's centre: with the centre at z -10, a node at z 495 is 505 away and
    // left out.
    if (std::abs(depth - view.mapping.center.z) > kViewDepth) return;
    entries.push_back({&drawable, kNone, drawable.SortingOrder(), depth, NodeToScreen(node, view.toScreen), inherited});
}

void SceneOrder::AddMasks(Node& node, const NodeParts& parts, Inherited& inherited) {
    const int view = ViewOf(node, inherited);
    // A mask serves what is shown even when no camera sees its own layer.
    const Affine toScreen = NodeToScreen(node, views[view != kNone ? view : AddView(ScreenView::Of(node))].toScreen);
    // Each clip points to the one outside it, so following outer from the innermost visits all
    // that apply.
    const auto clipTo = [&](const Rect& rect, Vec2 softness) {
        clips.push_back({MaskCell::FromRect(rect, toScreen, softness), inherited.clip});
        inherited.clip = static_cast<int>(clips.size()) - 1;
    };
    if (parts.rectMask) clipTo(parts.rectMask->ClipRect(), parts.rectMask->softness);
    // An image mask clips to its node's rectangle for both purposes; pointers get no finer shape
    // than that.
    if (parts.imageMask) clipTo(node.GetRect(), Vec2(0));
    if (purpose != Purpose::Drawing) return;

    // The new cells replace those of an outer image mask rather than adding to them. The outer
    // mask's rectangle still cuts, through the chain of clips.
    if (parts.imageMask && parts.graphic) {
        Guard("building a mask", [&] { inherited.imageMask = AddCells(parts.graphic->GetMesh(), toScreen); });
    }
    if (parts.spriteMask) {
        maskShape.Clear();
        parts.spriteMask->AddShape(maskShape);
        // Listed under its scope, not its place in the tree. Masks are gathered when painting, so
        // one also reaches drawables that were listed before it.
        spriteMasks.push_back({parts.spriteMask, inherited.scope, AddCells(maskShape, toScreen)});
    }
}

SceneOrder::CellRange SceneOrder::AddCells(const Mesh& mesh, const Affine& toScreen) {
    const int first = static_cast<int>(cells.size());
    MaskCell::AddMesh(cells, mesh, toScreen);
    return {first, static_cast<int>(cells.size()) - first};
}

// Notes whether the view fills the display, in which case PreparePaint leaves out the clip to its
// edge.
int SceneOrder::AddView(const ScreenView& mapping) {
    const Affine toScreen{{mapping.pixelsPerUnit, 0}, {0, mapping.pixelsPerUnit}, mapping.ToScreen(Vec3(0))};
    views.push_back({mapping, toScreen, mapping.pixels == Rect::FromCorners(Vec2(0), Display::Size()),
                     MaskCell::FromRect(mapping.pixels, {})});
    return static_cast<int>(views.size()) - 1;
}

// The bit mask keeps the layer within viewOfLayer as long as kLayerCount is a power of two.
int SceneOrder::ViewOf(const Node& node, const Inherited& inherited) {
    if (inherited.view != kNone) return inherited.view;
    return LayerView(node.Layer() & (kLayerCount - 1));
}

// Looks a layer up once in a walk and remembers the answer. A layer without a camera is unseen if
// some other camera is enabled; with none enabled at all, it falls back to the default view.
int SceneOrder::LayerView(int layer) {
    std::optional<int>& view = viewOfLayer[layer];
    if (!view) {
        if (const Ref<Camera> camera = Camera::ForLayer(layer))
            view = AddView(camera->View());
        else
            view = Camera::AnyEnabled() ? kNone : AddView(ScreenView::Default());
        if (*view != kNone) views[*view].layer = layer;
    }
    return *view;
}

// Compares only layers that a camera shows. anyCamera matters too, since it decides between the
// default view and none for the rest.
bool SceneOrder::LayerViews::operator==(const LayerViews& other) const {
    if (seen != other.seen || anyCamera != other.anyCamera) return false;
    for (int layer = 0; layer < kLayerCount; layer++)
        if (seen >> layer & 1 && !SameView(views[layer], other.views[layer])) return false;
    return true;
}

// Entries were added in hierarchy order, so their indices settle every tie.
void SceneOrder::Sort() {
    // Groups the entries by scope in three passes: count, give each scope its start, then put the
    // indices in. Scopes of 2 and 3 entries start at 0 and 2. Counts go back to zero in between
    // and grow again as each scope fills.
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
        // Lower order goes behind, then greater z: at equal order, z 5 gives -5 and z 2 gives -2,
        // so z 5 is drawn first. The index comes last and leaves no two entries equal, so
        // std::sort gives the same order each time.
        return std::tuple(entries[a].order, -entries[a].depth, a) < std::tuple(entries[b].order, -entries[b].depth, b);
    };
    for (const Scope& scope : scopes) {
        const auto begin = sorted.begin() + scope.firstSorted;
        // A scope in hierarchy order stays as it was filled, by rising index; sorting orders and
        // depths have no say in it.
        if (!scope.inHierarchyOrder) std::sort(begin, begin + scope.count, isBehind);
    }
}

// Unrolls a group at the place of its entry, so nothing from outside can come between its members.
void SceneOrder::Flatten(int scope) {
    for (int index : std::span(sorted).subspan(scopes[scope].firstSorted, scopes[scope].count)) {
        if (entries[index].drawable)
            backToFront.push_back(index);
        else
            Flatten(entries[index].innerScope);
    }
}

// A drawable copied from the last walk whose picture was kept sends it again without drawing; the rest draw, and what
// they send is noted for the next frame.
void SceneOrder::Paint(ScreenPainter& painter) {
    // The steps noted by the last Paint are what the copied entries' step indices refer to.
    std::swap(steps, lastSteps);
    steps.clear();
    for (int index : backToFront) {
        Entry& entry = entries[index];
        // Takes the old step and notes the new one in one go. Both ways through the loop add
        // exactly one step, so the index noted here is the one filled below.
        const int was = std::exchange(entry.step, static_cast<int>(steps.size()));
        if (was != kNone && was < std::ssize(lastSteps) && lastSteps[was].memo &&
            PlainMaterial(lastSteps[was].material)) {
            const PaintStep& step = steps.emplace_back(lastSteps[was]);
            painter.SendAgain(*step.memo, *step.mesh, step.look);
            continue;
        }
        painter.BeginTrace();
        PaintEntry(entry, painter);
        const ScreenPainter::Trace trace = painter.EndTrace();
        PaintStep& step = steps.emplace_back();
        // Only a drawable that sent one kept mesh and nothing else, outside any drawable group,
        // can be sent again. Otherwise the empty step keeps the numbering and makes it draw next
        // time.
        if (trace.keptCalls == 1 && trace.otherCalls == 0 && !entry.inherited.group)
            step = {trace.memo, trace.mesh, painter.state.material, trace.look};
    }
}

void SceneOrder::PaintEntry(const Entry& entry, ScreenPainter& painter) const {
    PreparePaint(entry, painter.state);
    Guard("drawing", [&] { entry.drawable->Draw(painter); });
}

// Fills the state with pointers into the clips, cells and views of this walk, so it must not be
// used after the next Collect.
void SceneOrder::PreparePaint(const Entry& entry, PaintState& state) const {
    const Inherited& inherited = entry.inherited;
    const View& view = views[inherited.view];
    state.localToScreen = entry.toScreen;
    state.worldToScreen = view.toScreen;
    state.tint = inherited.tint.WithAlpha(inherited.tint.a * inherited.groupAlpha);
    state.flash = inherited.flash;

    const Drawable& own = *entry.drawable;
    // Without a group the drawable is its own fallback. With one, the drawable's own material,
    // properties and mask interaction each win where set, and the group's fill in for the rest.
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
    // A drawable that answers to sprite masks does not get the image mask's cells, though that
    // mask's rectangle still clips it. If no sprite mask reaches it, masked stays true with no
    // cells.
    if (interaction != MaskInteraction::None)
        GatherSpriteMasks(entry, state);
    else
        GatherCells(inherited.imageMask, state);
}

// A mask in an outer scope judges a drawable by the order of the group that holds it there. The world's masks
// do not reach into canvases.
void SceneOrder::GatherSpriteMasks(const Entry& entry, PaintState& state) const {
    // Climbs from the drawable to the entry of the group around it, and so on outwards. A drawable
    // of order 7 in a sorting group of order 2 is judged with 7 by masks inside the group and with
    // 2 by those in the world.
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

// Goes from cheap to dear: the view, the chain of clips, then the graphic itself in its own
// coordinates. A transform without an inverse, such as a scale of zero, counts as a miss.
bool SceneOrder::IsHit(const Entry& entry, Vec2 screenPoint) const {
    if (!views[entry.inherited.view].mapping.pixels.Contains(screenPoint)) return false;
    for (int clip = entry.inherited.clip; clip != kNone; clip = clips[clip].outer)
        if (!clips[clip].cell.Contains(screenPoint)) return false;
    const std::optional<Vec2> local = entry.toScreen.Inverse(screenPoint);
    return local && static_cast<const Graphic*>(entry.drawable)->Hits(*local);
}

// Runs through the list backwards, so the frontmost hit comes first. Meant for a walk made for
// pointers, as the cast takes each entry to be a graphic.
std::vector<Ref<Graphic>> SceneOrder::HitsAt(Vec2 screenPoint) const {
    std::vector<Ref<Graphic>> hits;
    for (auto index = backToFront.rbegin(); index != backToFront.rend(); ++index)
        if (IsHit(entries[*index], screenPoint)) hits.emplace_back(static_cast<Graphic*>(entries[*index].drawable));
    return hits;
}

namespace {

// How many callers hold the frame still, and whether the pointers' ordering was made since the first took hold.
int framesHeld = 0;
bool orderedWhileHeld = false;

}

// Holds may nest: only the first forgets the old ordering, so inner ones share what the outer one
// has already collected.
FrameHeldStill::FrameHeldStill() {
    if (framesHeld++ == 0) orderedWhileHeld = false;
}

FrameHeldStill::~FrameHeldStill() { --framesHeld; }

// One ordering is kept between calls. Three calls within a hold walk the scenes once, while three
// outside any hold walk them three times. What changes during a hold after the first call is not
// seen until the hold ends.
std::vector<Ref<Graphic>> GraphicsAt(Vec2 screenPoint) {
    static SceneOrder order(SceneOrder::Purpose::Pointers);
    if (framesHeld == 0 || !orderedWhileHeld) order.Collect();
    orderedWhileHeld = framesHeld > 0;
    return order.HitsAt(screenPoint);
}

// Needs Collect but not Paint, and holds no groups, since Flatten lists drawables alone.
std::vector<Ref<Drawable>> SceneOrder::BackToFront() const {
    std::vector<Ref<Drawable>> drawn;
    drawn.reserve(backToFront.size());
    for (int index : backToFront) drawn.emplace_back(entries[index].drawable);
    return drawn;
}

// Uses an ordering of its own with no last walk to copy from, so it visits the scenes in full and
// leaves the renderer's lists untouched.
std::vector<Ref<Drawable>> DrawnBackToFront() {
    SceneOrder order(SceneOrder::Purpose::Drawing);
    order.Collect();
    return order.BackToFront();
}
