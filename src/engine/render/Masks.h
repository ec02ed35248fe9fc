// Components that hide parts of other drawables. All have smooth edges, and none costs a draw call.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

// Clips everything below its node (but not on it), pointers included, to the node's rectangle.
class RectMask : public Component {
public:
    Insets padding;
    Vec2 softness{0}; // width of the fading band inside the sides, and inside the top and bottom

    Rect ClipRect() const;

    COMPONENT(RectMask, Component);
};

// Lets its node and everything below it out of the rectangle and image masks of its parents, as an effect that flies
// from a page or a list's row to the window around it. The screen's edge still bounds it, and masks below it clip as
// ever; taps follow what is drawn.
class Unmasked : public Component {
public:
    COMPONENT(Unmasked, Component);
};

// Shows everything below its node only as far as the graphic on its node is opaque, so a picture with
// soft edges makes a soft mask. Of nested image masks, the outer ones clip by their rectangles.
class ImageMask : public Component {
public:
    bool showGraphic = true;

    COMPONENT(ImageMask, Component);
};

// A shape for the drawables whose MaskInteraction is Inside or Outside, anywhere in its sorting group or
// canvas. The shape is its sprite, or without one its node's rectangle.
class SpriteMask : public Component {
public:
    Sprite sprite;
    // With a custom range it acts only on sorting orders above the back one, up to the front one.
    bool customRange = false;
    int backSortingOrder = 0;
    int frontSortingOrder = 0;

    bool Reaches(int order) const { return !customRange || (order > backSortingOrder && order <= frontSortingOrder); }
    void AddShape(Mesh& mesh) const;

    COMPONENT(SpriteMask, Component);
};
