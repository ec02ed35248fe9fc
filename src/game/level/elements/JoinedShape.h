// Draws one cell's share of a shape that covers several. The template's side of it is the tag Joined.
#pragma once

#include "game/core/display/SpliceTool.h"
#include "game/level/board/ElementSpliceU.h"

inline void ShowJoined(SpliceTool& shape, const SpliceNeighbors& joined) {
    using enum DirectionType;
    shape.SetData(joined[Left], joined[LeftUp], joined[Up], joined[RightUp], joined[Right], joined[RightDown],
                  joined[Down], joined[LeftDown]);
}
