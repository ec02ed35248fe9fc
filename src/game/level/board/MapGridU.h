// The cells of the running board, and walks over them that follow gravity and portals.
#pragma once

#include "engine/core/Time.h"
#include "game/level/board/MapGrid.h"

namespace MapGridU {

// Builds the cells of the running level, whose size ElementU must have by now.
void Init();
// Hands every element back to its pool and ends the cells.
void Dispose();
// Marks the cells that lie in the level's current screen.
void RefreshBigChessData();

// Null off the board or without one, whatever `checkOutMap` says. The cell may be a hole, or outside the screen.
MapGrid* GetMapGrid(int elementIndex, bool checkOutMap = true);
// Null unless the cell is live.
MapGrid* GetLiveGrid(int elementIndex);
std::span<MapGrid* const> MapElementGridArr();
// Column by column from the left, each from the bottom up.
std::span<MapGrid* const> MapDropGridArr();

// These answer only live cells.
inline MapGrid* GetGridByDirection(const MapGrid* grid, DirectionType direction) { return grid->Neighbor(direction); }
MapGrid* GetGridByRelativeWithoutPortal(const MapGrid* grid, DirectionType direction);
MapGrid* GetGridByRelativeWithPortal(const MapGrid* grid, DirectionType direction);

bool HasPendingDrops(Time::Moment mapTime);
// Whether something can still fall into the cell from an entrance upstream.
bool DeepPreCanDrop_Relative(const MapGrid* grid);
bool IsCanBeFill(const MapGrid* grid, const MapGrid* fromGrid);
bool CanBeObliqueFill(const MapGrid* grid, const MapGrid* fromGrid);

// These ignore a cell that is not live. The two times are only ever raised.
void SetDropTime(int elementIndex, Time::Moment time);
void SetDropLockTime(int elementIndex, Time::Moment time);
void SetHitDir(int elementIndex, DirectionType hitDir);

}
