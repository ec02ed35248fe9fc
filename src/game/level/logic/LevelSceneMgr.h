// The moves and the goal counters of the running level.
#pragma once

#include "game/level/data/ElementTypes.h"

namespace LevelSceneMgr {

void CostStep(int step);
void addAlreadyCollectCount(LevelCollectType type, int addNum);

}
