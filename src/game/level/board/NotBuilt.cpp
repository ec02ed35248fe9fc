/*
 * Two MapU functions invoke NOT_BUILT; the first then returns false.
 */
#include "engine/core/Fault.h"
#include "game/level/board/MapU.h"

bool MapU::IsNeedCollect(LevelCollectType) {
    NOT_BUILT();
    return false;
}
void MapU::CollectedElementTarget(LevelCollectType, Vec3, bool) { NOT_BUILT(); }
