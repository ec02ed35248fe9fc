// An orthographic view of the world. Screen points are pixels from the bottom-left corner; viewport
// points run from 0 to 1 across the view.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

// A mapping between the world and a rectangle of the screen.
struct ScreenView {
    Vec3 center{0}; // world
    float pixelsPerUnit = 1;
    Rect pixels;

    // The whole screen round the world's origin, 10.8 units wide: what is used where there is no camera.
    static ScreenView Default();
    // The view that shows a node: its canvas's, else that of the camera which sees its layer.
    static ScreenView Of(const Node& node);

    Vec2 ToScreen(Vec3 world) const;
    Vec3 ToWorld(Vec2 screen) const; // at z = 0
    Vec2 WorldSize() const;
};

class Camera : public Component {
public:
    // The enabled camera that shows a render layer: the one of highest priority, then the newest.
    static Ref<Camera> ForLayer(int layer);
    static bool AnyEnabled();

    // Half the visible height, in world units.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size);
    // One bit for each render layer that it shows. Canvases are shown whatever their layer.
    int CullingMask() const { return cullingMask; }
    void SetCullingMask(int mask) { cullingMask = mask; }
    // In fractions of the screen.
    const Rect& Viewport() const { return viewport; }
    void SetViewport(const Rect& value);
    float Aspect() const;

    ScreenView View() const;
    Vec2 WorldToScreenPoint(Vec3 world) const { return View().ToScreen(world); }
    Vec3 ScreenToWorldPoint(Vec2 screen) const { return View().ToWorld(screen); }
    Vec2 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec2 point) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize = 9.6f;
    int cullingMask = ~0;
    int priority = 0;
    Rect viewport{0, 0, 1, 1};

    COMPONENT(Camera, Component);
};

// Where a screen point falls in a node's local space, and whether that is inside its rectangle.
Vec2 ScreenToLocal(const Node& node, Vec2 screenPoint);
bool ContainsScreenPoint(const Node& node, Vec2 screenPoint);
