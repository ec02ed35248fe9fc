/*
 * Cuts a shape by building a new index list and adding vertices along the cuts. Each triangle is
 * dropped, kept whole, or split into convex parts that are added as fans. Old vertices stay in the
 * shape even when nothing uses them. Sectors are made from the same half-plane cuts, two for up to
 * half a turn and two pieces joined for more.
 */
#include "engine/render/MeshCut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

struct CutCorner {
    Vertex vertex;
    float distance;
};

// A triangle cut by at most two parallel lines.
struct CutPolygon {
    // Each line adds at most one corner to a convex polygon, so three become five at most.
    std::array<CutCorner, 5> corners;
    int count = 0;
};

// Always measured from the lower end, so that the two triangles sharing an edge agree to the last bit.
CutCorner CornerAtLevel(const CutCorner& p, const CutCorner& q, float level) {
    const CutCorner& low = p.distance < q.distance ? p : q;
    const CutCorner& high = p.distance < q.distance ? q : p;
    // Callers pass corners on different sides of the level, so the divisor is not zero. Distances
    // -1 and 3 with level 0 give t = 0.25.
    const float t = (level - low.distance) / (high.distance - low.distance);
    const Color &a = low.vertex.color, &b = high.vertex.color;
    CutCorner corner{low.vertex, level};
    corner.vertex.position += (high.vertex.position - low.vertex.position) * t;
    corner.vertex.uv += (high.vertex.uv - low.vertex.uv) * t;
    corner.vertex.color = {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    return corner;
}

CutPolygon PartBeyond(const CutPolygon& polygon, float level, bool above) {
    CutPolygon part;
    for (int i = 0; i < polygon.count; i++) {
        const CutCorner& corner = polygon.corners[i];
        const CutCorner& next = polygon.corners[(i + 1) % polygon.count];
        // A corner exactly on the level counts as above. With distances 1, 3 and -1, level 0 and
        // the upper part wanted, two corners stay and two crossings join them, making a quad.
        const bool kept = (corner.distance >= level) == above;
        if (kept) part.corners[part.count++] = corner;
        if (kept != ((next.distance >= level) == above))
            part.corners[part.count++] = CornerAtLevel(corner, next, level);
    }
    return part;
}

void AddFan(const CutPolygon& polygon, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    const auto first = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < polygon.count; i++) {
        vertices.push_back(polygon.corners[i].vertex);
        // Five corners make three triangles, all from the first corner; fewer than three make
        // none.
        if (i >= 2) indices.insert(indices.end(), {first, first + i - 1, first + i});
    }
}

}

bool HalfPlane::Contains(const Rect& rect, float margin) const {
    // The corner where the distance is smallest, so if it clears the margin the whole rectangle
    // does.
    const Vec2 lowest(normal.x >= 0 ? rect.x : rect.x + rect.width, normal.y >= 0 ? rect.y : rect.y + rect.height);
    return Distance(lowest) >= margin;
}

void MeshCut::Keep(Triangles& shape, const HalfPlane& plane, float softness, Vec2 Vertex::* by) {
    // Shared between calls to reuse its memory, so two threads must not cut at the same time. New
    // triangles go here and not into the shape, whose indices are still being read.
    static std::vector<uint32_t> kept;
    kept.clear();
    for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        const uint32_t* index = &shape.indices[i];
        float distance[3];
        for (int k = 0; k < 3; k++) distance[k] = plane.Distance(shape.vertices[index[k]].*by);
        const auto [nearest, farthest] = std::minmax({distance[0], distance[1], distance[2]});
        if (farthest <= 0) continue;
        if (nearest >= softness) {
            kept.insert(kept.end(), index, index + 3);
            continue;
        }

        CutPolygon triangle;
        for (int k = 0; k < 3; k++) triangle.corners[triangle.count++] = {shape.vertices[index[k]], distance[k]};
        AddFan(PartBeyond(triangle, softness, true), shape.vertices, kept);
        if (softness <= 0) continue;
        CutPolygon band = PartBeyond(PartBeyond(triangle, 0, true), softness, false);
        // Opacity rises from 0 on the line to full at the softness, where the band meets the solid
        // part. With softness 4, a corner at distance 1 keeps a quarter of its alpha.
        for (int k = 0; k < band.count; k++) band.corners[k].vertex.color.a *= band.corners[k].distance / softness;
        AddFan(band, shape.vertices, kept);
    }
    shape.indices = kept;
}

void MeshCut::KeepSector(Triangles& shape, Vec2 center, Vec2 from, float fraction, bool clockwise) {
    if (fraction >= 1) return;
    if (fraction <= 0) return shape.indices.clear();
    const float turn = clockwise ? -1.0f : 1.0f;
    const auto aheadOf = [&](float angle) {
        // The normal points the way the sweep turns, so the positive side is what the sweep enters
        // next.
        return HalfPlane::Through(center, Vec2(-std::sin(angle), std::cos(angle)) * turn);
    };
    const float startAngle = std::atan2(from.y, from.x);
    const HalfPlane firstHalf = aheadOf(startAngle);
    const HalfPlane beforeEnd = aheadOf(startAngle + turn * fraction * 2 * std::numbers::pi_v<float>).Flipped();
    // Up to half a turn, the sector is where both half-planes overlap. A quarter clockwise from
    // straight up keeps what is right of the centre and above it.
    if (fraction <= 0.5f) {
        Keep(shape, firstHalf);
        Keep(shape, beforeEnd);
        return;
    }
    static Triangles secondHalf;
    // A larger sector is no single overlap, so it is the first half plus the rest: 0.75 is a half
    // and a quarter. The copy must be taken before the shape itself is cut.
    secondHalf = shape;
    Keep(secondHalf, firstHalf.Flipped());
    Keep(secondHalf, beforeEnd);
    Keep(shape, firstHalf);
    Append(shape, secondHalf);
}

void MeshCut::Append(Triangles& to, const Triangles& from) {
    for (uint32_t index : from.indices) {
        to.indices.push_back(static_cast<uint32_t>(to.vertices.size()));
        to.vertices.push_back(from.vertices[index]);
    }
}
