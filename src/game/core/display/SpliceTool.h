// Draws a cell of a shape that covers several cells, choosing its pieces by which neighbours belong to the shape.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/core/DirectionType.h"

#include <deque>

// A piece for each corner of the cell. A piece is centred where four cells meet, and picked by which of them belong
// to the shape: upper left 8, upper right 4, lower left 2, lower right 1. Of the cells that share a corner, one draws
// it.
class SpliceTool : public Component {
public:
    // The neighbours, clockwise from the left.
    virtual void SetData(bool l, bool lu, bool u, bool ur, bool r, bool rd, bool d, bool dl);

    std::vector<Sprite> spritesArr;
    Ref<SpriteRenderer> renderLU, renderUR, renderDL, renderRD;
    // By sprite index. Beyond a table's end the renderer stays as it is.
    std::deque<bool> flipArr, flipYArr, RotateZArr;
    bool useCornerPos = false; // the renderers keep their template's positions

protected:
    // Null for anything but a diagonal.
    Ref<SpriteRenderer> RendererOf(DirectionType corner) const;
    void SetCorner(bool upperLeft, bool upperRight, bool lowerLeft, bool lowerRight, DirectionType corner);

    COMPONENT(SpliceTool, Component);
};

// For shapes that are lines: corners are set one at a time, and a bend has a piece of its own.
class LineSpliceTool : public SpliceTool {
public:
    void SetCornerData(bool lu, bool ur, bool dl, bool rd, DirectionType cornerDir);
    void HideCorner(DirectionType cornerDir);
    // Anything but a straight direction hides the bend.
    void SetLineCornerSprite(DirectionType lineCornerDir);

    // Up, down, left, right.
    std::vector<Sprite> lineCornerArr;
    Ref<SpriteRenderer> lineCornerRenderLU, lineCornerRenderUR, lineCornerRenderDL, lineCornerRenderRD;
    std::deque<bool> lineCornerFlipArr, lineCornerFlipYArr, lineCornerRotateZArr;

    COMPONENT(LineSpliceTool, SpliceTool);
};

// One sprite for the whole cell, picked by its sides: left 8, up 4, right 2, down 1.
class JigsawTool : public Component {
public:
    void SetData(bool l, bool u, bool r, bool d);

    std::vector<Sprite> spritesArr;
    Ref<SpriteRenderer> sprite;

    COMPONENT(JigsawTool, Component);
};
