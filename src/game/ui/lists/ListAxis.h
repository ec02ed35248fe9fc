// Lets a list be written once for both directions. "Along" grows towards later items: down, or to the right.
#pragma once

#include "engine/scene/Node.h"

ENUM(ListMovement, Horizontal, Vertical);

struct ListAxis {
    explicit ListAxis(ListMovement movement) : vertical(movement == ListMovement::Vertical) {}

    // Of sizes.
    float Length(Vec2 size) const { return vertical ? size.y : size.x; }
    float Breadth(Vec2 size) const { return vertical ? size.x : size.y; }
    Vec2 Size(float length, float breadth) const { return vertical ? Vec2(breadth, length) : Vec2(length, breadth); }

    // Of points, whose y is up. "Across" also grows down or to the right.
    float Along(Vec2 point) const { return vertical ? -point.y : point.x; }
    float Across(Vec2 point) const { return vertical ? point.x : -point.y; }
    Vec2 Point(float along, float across) const { return Size(along, across) * Vec2(1, -1); }

    // How far a content has been scrolled from its start.
    float Scroll(const Node& content) const { return -Along(content.AnchoredPosition()); }
    void SetScroll(Node& content, float scroll) const {
        content.SetAnchoredPosition(Point(-scroll, Across(content.AnchoredPosition())));
    }

    bool vertical;
};

// Hangs a node by its top left corner from that of its parent, keeping its size.
inline void AnchorTopLeft(Node& node) {
    const Vec2 size = node.Size();
    node.SetAnchors({0, 1}, {0, 1});
    node.SetPivot({0, 1});
    node.SetSize(size);
}
