// Drawables whose shape comes from code: a free mesh, a line, a trail.
#pragma once

#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

class MeshRenderer : public Drawable {
public:
    // Edit it in place; it is drawn as it stands each frame.
    Mesh& GetMesh() { return mesh; }

    Rect LocalBounds() const override { return mesh.Bounds(); }
    void Draw(Painter& painter) override { painter.Draw(mesh, {.tint = color}); }

private:
    Mesh mesh;

    COMPONENT(MeshRenderer, Drawable);
};

// A ribbon through points, with the sprite (if any) stretched along it. Width and colour blend from its
// start to its end.
class RibbonRenderer : public Drawable {
public:
    Sprite sprite;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};

    void SetWidth(float width) { startWidth = endWidth = width; }

protected:
    void DrawRibbon(Painter& painter, const std::vector<Vec3>& path, MeshSpace space) const;

    COMPONENT(RibbonRenderer, Drawable);
};

class LineRenderer : public RibbonRenderer {
public:
    std::vector<Vec3> points;
    bool worldSpace = true;

    void Draw(Painter& painter) override;

    COMPONENT(LineRenderer, RibbonRenderer);
};

// The way its node came. The ribbon starts at the node; widths are in world units.
class TrailRenderer : public RibbonRenderer {
public:
    float time = 0.25f; // seconds that a point lasts
    float minDistance = 0.05f;
    bool emitting = true;

    // Call after moving the node in one jump.
    void Clear();
    void Draw(Painter& painter) override;

protected:
    void OnDisable() override { Clear(); }
    void OnLateUpdate() override;

private:
    std::vector<Vec3> path; // newest first
    std::vector<float> ages;

    COMPONENT(TrailRenderer, RibbonRenderer);
};
