// Board-wide services: what the objects on the board collect, and the end of a level.
#pragma once

#include "engine/core/Math.h"
#include "game/level/data/ElementTypes.h"

namespace MapU {

// Whether an object on the board, such as a picnic cloth, still wants that kind.
bool IsNeedCollect(LevelCollectType collectType);
void CollectedElementTarget(LevelCollectType collectType, Vec3 startPos, bool isNeedFly);

}
