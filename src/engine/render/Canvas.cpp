#include "engine/render/Canvas.h"

#include "engine/core/Frame.h"

FIELDS(Canvas, FIELD(camera), FIELD(sortingOrder), FIELD(overrideSorting), FIELD(minHeight));

namespace {

std::vector<Ref<Canvas>> liveCanvases;

// Before input, for a resized window; and before layout, for a camera that has moved.
void FitCanvasesToScreen() { Canvas::FitAll(); }
void FitCanvasesToCameras() { Canvas::FitAll(); }

}

FRAME_STEP(Input, FitCanvasesToScreen);
FRAME_STEP(Layout, FitCanvasesToCameras);

Ref<Canvas> Canvas::RootOf(const Node& node) {
    const Ref<Canvas> outer = node.Parent() ? RootOf(*node.Parent()) : nullptr;
    return outer ? outer : node.GetComponent<Canvas>();
}

void Canvas::FitAll() {
    std::erase(liveCanvases, nullptr);
    // Resizing runs hooks, which may make or destroy canvases.
    for (size_t i = 0; i < liveCanvases.size(); i++)
        if (Canvas* canvas = liveCanvases[i].Get()) canvas->Fit();
}

void Canvas::OnCreate() {
    liveCanvases.emplace_back(this);
    Fit();
}

void Canvas::OnEnable() { Fit(); }

void Canvas::SetCamera(Ref<Camera> value) {
    camera = value;
    NoteChange();
    Fit();
}

ScreenView Canvas::View() const {
    const bool known = rootFoundIn == Node::HierarchyVersion();
    const Ref<Camera> shownBy = known && outermost ? camera : RootOf(*node)->camera;
    return shownBy ? shownBy->View() : ScreenView::Default();
}

void Canvas::Fit() {
    // Which canvas is outermost changes only with the tree, and walking up it for every canvas three times a frame
    // is most of the fitting's cost.
    if (const uint64_t version = Node::HierarchyVersion(); version != rootFoundIn) {
        outermost = RootOf(*node) == this;
        rootFoundIn = version;
    }
    if (!outermost) return;
    const ScreenView view = camera ? camera->View() : ScreenView::Default();
    const float aspect = view.pixels.width / view.pixels.height;
    const bool tooWide = kDesignWidth / aspect < minHeight;
    const Vec2 size = tooWide ? Vec2(minHeight * aspect, minHeight)
                              : Vec2(kDesignWidth, kDesignWidth * view.pixels.height / view.pixels.width);
    const Vec3 scale(view.WorldSize().x / size.x);
    const Vec3 position(view.center.x, view.center.y, 0);

    const Vec2 middle(0.5f);
    if (node->AnchorMin() != node->AnchorMax()) node->SetAnchors(middle, middle);
    if (node->Pivot() != middle) node->SetPivot(middle);
    if (node->LocalScale() != scale) node->SetLocalScale(scale);
    if (!Math::Approximately(node->Position(), position)) node->SetPosition(position);
    if (node->SizeDelta() != size) node->SetSizeDelta(size);
}
