/*
 * Turns enabled cameras into mappings between world and screen, and picks the one that shows a
 * node. Enabling and disabling maintain a shared list, which the lookup by layer and its fallback
 * read. View works its mapping out afresh on each call from the node, viewport and display, and
 * the point conversions build on it.
 */
#include "engine/render/Camera.h"

#include "engine/os/Display.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"

FIELDS(Camera, FIELD(orthographicSize), FIELD(cullingMask), FIELD(priority), FIELD(viewport));

namespace {

constexpr float kSmallestViewSize = 0.001f;

std::vector<Ref<Camera>> enabledCameras; // oldest first

}

ScreenView ScreenView::Default() {
    return {Vec3(0), Display::Width() * kDesignUnitsPerWorldUnit / kDesignWidth,
            Rect::FromCorners(Vec2(0), Display::Size())};
}

ScreenView ScreenView::Of(const Node& node) {
    if (const Ref<Canvas> canvas = Canvas::RootOf(node)) return canvas->View();
    Ref<Camera> camera = Camera::ForLayer(node.Layer());
    // A layer that no enabled camera's mask includes still gets the most recently enabled camera.
    if (!camera && !enabledCameras.empty()) camera = enabledCameras.back();
    return camera ? camera->View() : Default();
}

Vec2 ScreenView::ToScreen(Vec3 world) const { return pixels.Center() + Vec2(world - center) * pixelsPerUnit; }

Vec3 ScreenView::ToWorld(Vec2 screen) const { return {Vec2(center) + (screen - pixels.Center()) / pixelsPerUnit, 0}; }

Vec2 ScreenView::WorldSize() const { return pixels.Size() / pixelsPerUnit; }

Ref<Camera> Camera::ForLayer(int layer) {
    Ref<Camera> best;
    for (const Ref<Camera>& camera : enabledCameras) {
        // Masking with 31 keeps the shift within the mask's bits, so layer 33 tests bit 1.
        const bool sees = (camera->cullingMask >> (layer & 31) & 1) != 0;
        // The list runs oldest first, so >= hands a tie in priority to the later camera.
        if (sees && (!best || camera->priority >= best->priority)) best = camera;
    }
    return best;
}

bool Camera::AnyEnabled() { return !enabledCameras.empty(); }

void Camera::OnEnable() { enabledCameras.emplace_back(this); }

void Camera::OnDisable() { std::erase(enabledCameras, this); }

void Camera::SetOrthographicSize(float size) {
    orthographicSize = size;
    Canvas::FitAll();
}

void Camera::SetViewport(const Rect& value) {
    viewport = value;
    Canvas::FitAll();
}

float Camera::Aspect() const {
    const Rect pixels = View().pixels;
    return pixels.width / pixels.height;
}

ScreenView Camera::View() const {
    const Vec2 corner = viewport.Min() * Display::Size();
    // At least one pixel each way, so that divisions by the size never meet zero.
    const Rect pixels = Rect::FromCorners(corner, corner + glm::max(viewport.Size() * Display::Size(), Vec2(1)));
    // Height alone sets the scale: 1920 pixels at size 9.6 give 1920 / 19.2 = 100 pixels a unit.
    return {node->Position(), pixels.height / (2 * std::max(orthographicSize, kSmallestViewSize)), pixels};
}

Vec2 Camera::WorldToViewportPoint(Vec3 world) const {
    const ScreenView view = View();
    return (view.ToScreen(world) - view.pixels.Min()) / view.pixels.Size();
}

Vec3 Camera::ViewportToWorldPoint(Vec2 point) const {
    const ScreenView view = View();
    return view.ToWorld(view.pixels.Min() + point * view.pixels.Size());
}

Vec2 ScreenToLocal(const Node& node, Vec2 screenPoint) {
    Vec3 world = ScreenView::Of(node).ToWorld(screenPoint);
    // ToWorld answers at z = 0, so the point is moved to the node's depth before the inverse
    // transform.
    world.z = node.Position().z;
    return Vec2(node.InverseTransformPoint(world));
}

bool ContainsScreenPoint(const Node& node, Vec2 screenPoint) {
    return node.GetRect().Contains(ScreenToLocal(node, screenPoint));
}
