// Where a piece may fall: straight along its cell's gravity, through a portal, or diagonally into a cell that nothing
// can reach any other way. These only read the board.
#pragma once

#include "game/level/board/MapGrid.h"

namespace FillRules {

bool CanDropVertical(const MapGrid& grid, const MapGrid& nextGrid);
// The cell into which the piece of `grid` may slide in that direction, relative to its gravity; else null.
MapGrid* CanObliqueFill(const MapGrid& grid, DirectionType checkDirection);
// Whether a piece can still come into the cell.
bool CanBeFill(const MapGrid* grid);
// Whether it is an entrance that nothing upstream takes the place of.
bool IsEntrance(const MapGrid& grid);
// Whether a piece could fall from the upper of two cells of one column to the lower.
bool IsCanDropBetweenTwoTile(const MapGrid& first, const MapGrid& second);

}
