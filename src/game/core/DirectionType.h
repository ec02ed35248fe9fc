// Directions on the board. Rows grow downwards while world y grows upwards.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

// UpLeft to DownRight are second spellings of the diagonals, which only ToVector3 knows.
ENUM(DirectionType, None = 0, Up = 1, Down = 2, Left = 3, Right = 4, LeftUp = 5, RightUp = 6, LeftDown = 7,
     RightDown = 8, Horizontal = 11, Vertical = 12, Cross = 13, UpLeft = 20, DownLeft = 21, UpRight = 22,
     DownRight = 23);

namespace DirectionU {
// Whether the two are opposite straight directions.
bool IsXiangFan(DirectionType a, DirectionType b);
// Up for anything but a straight direction.
DirectionType getReverseDirection(DirectionType direction);
} // namespace DirectionU

namespace QVEnumU {
// One step in world space; diagonals are not normalised.
Vec3 ToVector3(DirectionType direction);
} // namespace QVEnumU
