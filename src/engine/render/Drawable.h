// The base of everything visible. In the world, drawables are sorted by sorting order and shown by the
// camera that sees their node's layer; under a Canvas they are drawn in hierarchy order.
#pragma once

#include "engine/core/Enum.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/scene/Component.h"

// How SpriteMask components act on a drawable.
ENUM(MaskInteraction, None, Inside, Outside);

class Drawable : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) {
        if (color == value) return;
        color = value;
        NoteChange();
    }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { SetColor({color.r, color.g, color.b, alpha}); }

    // Higher is drawn later. Ties go by depth, then by hierarchy order.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) {
        sortingOrder = order;
        NoteChange();
    }

    MaskInteraction GetMaskInteraction() const { return maskInteraction; }
    void SetMaskInteraction(MaskInteraction value) {
        maskInteraction = value;
        NoteChange();
    }

    const Material& GetMaterial() const { return material; }
    void SetMaterial(Material value) {
        material = std::move(value);
        NoteChange();
    }
    // Values for this drawable alone, on top of its material's. Copy or assign them as a whole at will, but take them
    // afresh for every change: taking them tells drawing they may change.
    MaterialProperties& Properties() {
        NoteChange();
        return properties;
    }
    const MaterialProperties& Properties() const { return properties; }

    virtual Rect LocalBounds() const;
    Rect WorldBounds() const;

    // Called once a frame while it may be seen, and never while drawing is off: keep logic out of it.
    // The painter does not apply this drawable's colour; pass it as the tint or put it in the vertices.
    virtual void Draw(Painter&) {}

protected:
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;
    Material material;

private:
    MaterialProperties properties;

    COMPONENT(Drawable, Component);
};

// The upright rectangle round a transformed one.
Rect TransformedBounds(const Rect& rect, const Mat4& transform);
