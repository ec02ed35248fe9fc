// Beside an Image: colours its mesh with a gradient.
#pragma once

#include "engine/render/Image.h"

// From the left, or from the top, multiplied by the image's colour.
class LinearGradientImage : public ReplaceOnPopulateMesh {
public:
    NESTED_ENUM(Direction, Horizontal, Vertical);

    bool OnPopulateMesh(Mesh& toFill, Graphic& graph) override;

    Direction _direction = Direction::Vertical;
    Color _startColor = Color::White();
    Color _endColor = Color::Black();

    COMPONENT(LinearGradientImage, ReplaceOnPopulateMesh);
};

// A disc round the pivot, in place of the picture. The image needs a sprite whose bottom-left corner is plain white.
class RadialGradientImage : public ReplaceOnPopulateMesh {
public:
    bool OnPopulateMesh(Mesh& toFill, Graphic& graph) override;

    Color centerColor = Color::White();
    Color edgeColor = Color::Black();
    int segments = 60;

    COMPONENT(RadialGradientImage, ReplaceOnPopulateMesh);
};
