// The shape of the running board: its empty margins, and the cell under a point.
#pragma once

#include "engine/core/Math.h"

struct TileConfig;

namespace LevelMapU {

// The rows or columns at that edge which hold only holes.
int GetUpEmptyRow();
int GetDownEmptyRow();
int GetLeftEmptyCol();
int GetRightEmptyCol();

// -1, and null, off the board.
int GetElementIndexByWorldPos(Vec3 worldPos);
TileConfig* getTileConfigByWorldPosition(Vec3 worldPos);

}
