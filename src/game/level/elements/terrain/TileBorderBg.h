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

    using Pieces = std::vector<Ref<SpriteRenderer>>;
    // In the order of the fields below, for the board's tests.
    Pieces InnerCorners() const {
        return {_tile_Corner_Inter1, _tile_Corner_Inter2, _tile_Corner_Inter3, _tile_Corner_Inter4};
    }
    Pieces LongLines() const { return {_tile_Line_L1, _tile_Line_L2, _tile_Line_L3, _tile_Line_L4}; }
    Pieces ShortLines() const { return {_tile_Line_S1, _tile_Line_S2, _tile_Line_S3, _tile_Line_S4}; }
    Pieces HalfLines() const {
        return {_tile_Line_M1L, _tile_Line_M1R, _tile_Line_M2U, _tile_Line_M2D,
                _tile_Line_M3L, _tile_Line_M3R, _tile_Line_M4U, _tile_Line_M4D};
    }
    std::vector<Ref<Node>> OutCorners() const { return {_outCorner_1, _outCorner_2, _outCorner_3, _outCorner_4}; }

private:
    // Inner corners: top left, top right, bottom left, bottom right.
    Ref<SpriteRenderer> _tile_Corner_Inter1, _tile_Corner_Inter2, _tile_Corner_Inter3, _tile_Corner_Inter4;
    // Long and short lines of the bottom, left, top and right side.
    Ref<SpriteRenderer> _tile_Line_L1, _tile_Line_L2, _tile_Line_L3, _tile_Line_L4;
    Ref<SpriteRenderer> _tile_Line_S1, _tile_Line_S2, _tile_Line_S3, _tile_Line_S4;
    // Half lines: of the bottom and the top side their left and right half, of the left and right side the upper and
    // lower half.
    Ref<SpriteRenderer> _tile_Line_M1L, _tile_Line_M1R, _tile_Line_M2U, _tile_Line_M2D, _tile_Line_M3L, _tile_Line_M3R,
        _tile_Line_M4U, _tile_Line_M4D;
    // Outer corners at the top-left, top-right, bottom-left and bottom-right vertex.
    Ref<Node> _outCorner_1, _outCorner_2, _outCorner_3, _outCorner_4;

    COMPONENT(TileBorderBg, Component);
};
