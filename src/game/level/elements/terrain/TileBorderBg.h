// The board's gold border as a patch of vines sees it: drawn on a vine's cell along the sides and round the
// vertices where it meets free cells, so that the overgrown patch reads as lying under the board's edge.
#pragma once

#include "engine/scene/Component.h"

class MapGrid;
class SpriteRenderer;

class TileBorderBg : public Component {
public:
    // Redraws the whole border of that cell. A hole or a cell off the board changes nothing.
    void RefreshCoverBorder(int elementIndex);

    // One outer corner, from the 2 x 2 block of cells round its vertex in reading order, where the cell itself is the
    // `index`-th. Shown only when exactly one cell of the block is free, and then by the first vine of the block.
    static void SetOutCorner(Ref<Node> outCorner, int index, bool isEmpty_1, bool isEmpty_2, bool isEmpty_3,
                             bool isEmpty_4, bool isVine_1, bool isVine_2, bool isVine_3, bool isVine_4);

    // The pieces as listed in the template, for the board's tests and the lab.
    using Pieces = std::vector<Ref<SpriteRenderer>>;
    const Pieces& InnerCorners() const { return innerCorners; }
    const Pieces& LongLines() const { return longLines; }
    const Pieces& ShortLines() const { return shortLines; }
    const Pieces& HalfLines() const { return halfLines; }
    const std::vector<Ref<Node>>& OutCorners() const { return outCorners; }

private:
    Pieces innerCorners; // top left, top right, bottom left, bottom right
    Pieces longLines;    // bottom, left, top, right
    Pieces shortLines;   // the same four sides
    Pieces halfLines;    // bottom left and right, left upper and lower, top left and right, right upper and lower
    std::vector<Ref<Node>> outCorners; // at the top-left, top-right, bottom-left and bottom-right vertex

    COMPONENT(TileBorderBg, Component);
};
