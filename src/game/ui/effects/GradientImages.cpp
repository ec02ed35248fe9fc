/*
 * Rebuilds an image's mesh with vertex colours, which the renderer blends into a gradient. The
 * linear one recolours two corners of a plain quad, the radial one builds a fan of triangles. Both
 * return false before touching the mesh when they can't draw.
 */
#include "game/ui/effects/GradientImages.h"

FIELDS(LinearGradientImage, FIELD(_direction), FIELD(_startColor), FIELD(_endColor));
FIELDS(RadialGradientImage, FIELD(centerColor), FIELD(edgeColor), FIELD(segments));

bool LinearGradientImage::OnPopulateMesh(Mesh& toFill, Graphic& graph) {
    const auto* image = dynamic_cast<const Image*>(&graph);
    if (!image) return false;
    const Sprite& sprite = image->ShownSprite();
    if (sprite && (sprite->size.x <= 0 || sprite->size.y <= 0)) return false;

    toFill.Clear();
    const Color start = _startColor * image->GetColor(), end = _endColor * image->GetColor();
    SpriteMesh::AddSimple(toFill, sprite, image->node->GetRect(), start);
    // All four corners begin with the start colour. Vertical recolours the two bottom corners,
    // Horizontal the two right ones; bottom-right belongs to both.
    constexpr int kBottomLeft = 0, kTopRight = 2, kBottomRight = 3;
    toFill.vertices[_direction == Direction::Vertical ? kBottomLeft : kTopRight].color = end;
    toFill.vertices[kBottomRight].color = end;
    return true;
}

bool RadialGradientImage::OnPopulateMesh(Mesh& toFill, Graphic& graph) {
    const auto* image = dynamic_cast<const Image*>(&graph);
    if (!image || !image->ShownSprite()) return false;

    toFill.Clear();
    toFill.UseTexture(image->ShownSprite()->texture);
    const Vec2 uv = image->ShownSprite().Uv().Min();
    const float radius = std::min(image->node->Size().x, image->node->Size().y) / 2;
    const int center = toFill.AddVertex({Vec2(0), uv, centerColor});
    // The first and last rim vertices share a place, at 0 and 360 degrees, which closes the disc:
    // 4 segments make 5 rim vertices and 4 triangles. Without segments only the centre vertex is
    // added.
    for (int i = 0; i <= segments && segments > 0; i++) {
        const float degrees = 360.f * static_cast<float>(i) / static_cast<float>(segments);
        const int rim = toFill.AddVertex({Math::DirectionOf(degrees) * radius, uv, edgeColor});
        if (i > 0) toFill.AddTriangle(center, rim, rim - 1);
    }
    return true;
}
