/*
 * Works out opposites and world-space steps for directions through plain switches without state.
 * IsXiangFan builds on getReverseDirection and adds the range check that the latter leaves out.
 */
#include "game/core/DirectionType.h"

// The range check on a matters because getReverseDirection answers Up for None too, so None and Up
// would otherwise pass as opposites. b needs no check, as it must equal a straight direction.
bool DirectionU::IsXiangFan(DirectionType a, DirectionType b) {
    return a >= DirectionType::Up && a <= DirectionType::Right && getReverseDirection(a) == b;
}

DirectionType DirectionU::getReverseDirection(DirectionType direction) {
    using enum DirectionType;
    switch (direction) {
    case Up: return Down;
    case Left: return Right;
    case Right: return Left;
    // Down has no case of its own and gets its reverse here.
    default: return Up;
    }
}

Vec3 QVEnumU::ToVector3(DirectionType direction) {
    using enum DirectionType;
    switch (direction) {
    case Up: return {0, 1, 0};
    case Down: return {0, -1, 0};
    case Left: return {-1, 0, 0};
    case Right: return {1, 0, 0};
    case LeftUp:
    case UpLeft: return {-1, 1, 0};
    case RightUp:
    case UpRight: return {1, 1, 0};
    case LeftDown:
    case DownLeft: return {-1, -1, 0};
    case RightDown:
    case DownRight: return {1, -1, 0};
    default: return {0, 0, 0};
    }
}
