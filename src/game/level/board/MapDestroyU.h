// Lands one hit on one layer of a cell. A cell without that layer is left alone.
#pragma once

class MapGrid;

namespace MapDestroyU {

// `isSpecial`: the hit comes from a special, a booster or a blast, and not from a match.
void DestroyGroundElement(int tileIndex, bool isSpecial);
void DestroyCover(int tileIndex, bool isSpecial);
void DestroySurround(int tileIndex, bool isSpecial);
void DestroySky(int tileIndex);
// Nothing on the append layer takes hits.
inline void DestroyAppend(int) {}
// Takes all the hit points of the ground.
void BreakGroundElement(int tileIndex);
// Breaks every layer of the cell, from the top, and fires a special. With `isCarpet` it lays carpet on the ground.
void BreakGridElements(MapGrid* grid, bool isCarpet);

}
