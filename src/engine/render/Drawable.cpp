/*
 * Gives a drawable its node's rectangle as default bounds and finds upright boxes round
 * transformed rectangles.
 */
#include "engine/render/Drawable.h"

FIELDS(Drawable, FIELD(color), FIELD(sortingOrder), FIELD(maskInteraction), FIELD(material), CLONED(properties));

Rect Drawable::LocalBounds() const { return node->GetRect(); }

Rect Drawable::WorldBounds() const { return TransformedBounds(LocalBounds(), node->WorldMatrix()); }

Rect TransformedBounds(const Rect& rect, const Mat4& transform) {
    const Vec2 center(transform * Vec4(rect.Center(), 0, 1));
    // Half sizes add up unsigned: a unit square turned 45 degrees gets 0.707 each way.
    const Vec2 extent = (glm::abs(Vec2(transform[0]) * rect.width) + glm::abs(Vec2(transform[1]) * rect.height)) / 2.f;
    return Rect::FromCorners(center - extent, center + extent);
}
