// What the goals of the running level still want.
#pragma once

#include "engine/core/Ref.h"
#include "game/level/data/ElementTypes.h"

class ElementSprite;

namespace CollectTargetU {

bool isNeedCollect(LevelCollectType collectType);
bool isNeedFlyTopToCollect(Ref<ElementSprite> element);
// -1 when it is no goal.
int GetLevelGoalIndex(LevelCollectType type);
// Whether it is the last goal still open.
bool IsEndCollectGoal(LevelCollectType collectType);

}
