/*
 * Works out the clip rectangle of one mask and the mesh of another, falling back to the node's
 * rectangle.
 */
#include "engine/render/Masks.h"

#include "engine/render/SpriteMesh.h"

FIELDS(RectMask, FIELD(padding), FIELD(softness));
FIELDS(ImageMask, FIELD(showGraphic));
FIELDS(Unmasked);
FIELDS(SpriteMask, FIELD(sprite), FIELD(customRange), FIELD(backSortingOrder), FIELD(frontSortingOrder));

Rect RectMask::ClipRect() const {
    const Rect rect = node->GetRect();
    // With left 10 and right 20, a rectangle from 0 to 100 clips from 10 to 80.
    return Rect::FromCorners(rect.Min() + Vec2(padding.left, padding.bottom),
                             rect.Max() - Vec2(padding.right, padding.top));
}

void SpriteMask::AddShape(Mesh& mesh) const {
    SpriteMesh::AddSimple(mesh, sprite, sprite ? sprite.Bounds() : node->GetRect(), Color::White());
}
