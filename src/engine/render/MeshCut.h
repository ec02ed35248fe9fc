// Cuts triangles along straight lines. Masks, fills and dials are all made of such cuts, which is why
// they need no change of GPU state and never end a batch.
#pragma once

#include "engine/render/Mesh.h"

// The side of a line where Distance is positive.
struct HalfPlane {
    Vec2 normal{0};
    float offset = 0;

    static HalfPlane Through(Vec2 point, Vec2 normal) { return {normal, -glm::dot(normal, point)}; }
    float Distance(const Vec2& point) const { return normal.x * point.x + normal.y * point.y + offset; }
    HalfPlane Flipped() const { return {-normal, -offset}; }
    bool Contains(const Rect& rect, float margin = 0) const;
};

namespace MeshCut {

// Keeps what lies in the half-plane, fading it in over the first `softness` of distance. `by` says which
// of a vertex's coordinates the plane applies to.
void Keep(Triangles& shape, const HalfPlane& plane, float softness = 0, Vec2 Vertex::* by = &Vertex::position);
// Keeps the sector swept from the direction `from`, for a fraction of a whole turn.
void KeepSector(Triangles& shape, Vec2 center, Vec2 from, float fraction, bool clockwise);
// Copies only the vertices that are still in use.
void Append(Triangles& to, const Triangles& from);

}
