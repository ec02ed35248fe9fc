/*
 * Builds ribbons along a path, which a line takes from its points and a trail records from its
 * node's movement. Drawing measures the path first, then lays a pair of vertices at each point,
 * blended by the share of the length covered so far. A trail keeps positions and ages in two lists
 * that must grow and shrink together.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Time.h"

FIELDS(MeshRenderer, CLONED(mesh));
FIELDS(RibbonRenderer, FIELD(sprite), FIELD(startWidth), FIELD(endWidth), FIELD(startColor), FIELD(endColor));
FIELDS(LineRenderer, FIELD(points), FIELD(worldSpace));
FIELDS(TrailRenderer, FIELD(time), FIELD(minDistance), FIELD(emitting));

namespace {

// A sharp corner is at most twice as wide as the ribbon.
constexpr float kSharpestMitre = 0.5f;

// From a point of the path to the ribbon's left edge, for a width of 2.
Vec2 RibbonSide(const std::vector<Vec3>& path, size_t i) {
    const Vec2 in = i > 0 ? Math::Normalized(Vec2(path[i] - path[i - 1])) : Vec2(0);
    const Vec2 out = i + 1 < path.size() ? Math::Normalized(Vec2(path[i + 1] - path[i])) : Vec2(0);
    const Vec2 along = Math::Normalized(in + out);
    // Dividing by the cosine of half the turn keeps the segments at full width: a right angle
    // gives about 1.41. At either end of the path one direction is zero, so the larger product is
    // the one that counts.
    return Vec2(-along.y, along.x) / std::max({glm::dot(along, in), glm::dot(along, out), kSharpestMitre});
}

}

void RibbonRenderer::DrawRibbon(Painter& painter, const std::vector<Vec3>& path, MeshSpace space) const {
    float length = 0;
    for (size_t i = 1; i < path.size(); i++) length += glm::distance(Vec2(path[i - 1]), Vec2(path[i]));
    // Also catches paths of no points or one, and keeps the division by the length below from
    // being by zero.
    if (length <= 0) return;

    Mesh& mesh = painter.Scratch();
    if (sprite) mesh.UseTexture(sprite->texture);
    const Rect uv = sprite ? sprite.Uv() : Rect{0, 0, 1, 1};
    float travelled = 0;
    for (size_t i = 0; i < path.size(); i++) {
        if (i > 0) travelled += glm::distance(Vec2(path[i - 1]), Vec2(path[i]));
        const float t = travelled / length;
        const Vec2 side = RibbonSide(path, i) * Math::Lerp(startWidth, endWidth, t) / 2.f;
        const Color shade = Math::Lerp(startColor, endColor, t);
        const int right = mesh.AddVertex({Vec2(path[i]) - side, {uv.x + uv.width * t, uv.y}, shade});
        const int left = mesh.AddVertex({Vec2(path[i]) + side, {uv.x + uv.width * t, uv.y + uv.height}, shade});
        if (i == 0) continue;
        // Each point adds two vertices, so taking 2 from an index gives the same side at the point
        // before.
        mesh.AddTriangle(right - 2, left - 2, left);
        mesh.AddTriangle(left, right, right - 2);
    }
    painter.Draw(mesh, {.tint = color, .space = space});
}

void LineRenderer::Draw(Painter& painter) {
    DrawRibbon(painter, points, worldSpace ? MeshSpace::World : MeshSpace::Local);
}

void TrailRenderer::Clear() {
    path.clear();
    ages.clear();
}

void TrailRenderer::OnLateUpdate() {
    for (float& age : ages) age += Time::Delta();
    // The newest point is in front, so the expired ones are all at the back.
    while (!ages.empty() && ages.back() > time) {
        ages.pop_back();
        path.pop_back();
    }
    if (!emitting) return;
    // The head follows the node, and is left behind once it is far enough from the point before it.
    if (path.size() < 2 || glm::distance(path[0], path[1]) >= minDistance) {
        // The new front entry is a blank that is filled in below, while the old head stays behind
        // as a fixed point. A path of fewer than two points always gets one, so index 0 exists
        // below.
        path.emplace(path.begin());
        ages.emplace(ages.begin());
    }
    path[0] = node->Position();
    ages[0] = 0;
}

void TrailRenderer::Draw(Painter& painter) { DrawRibbon(painter, path, MeshSpace::World); }
