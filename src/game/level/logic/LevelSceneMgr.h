// The moves and the goal counters of the running level.
#pragma once

#include "game/level/data/ElementTypes.h"

namespace LevelSceneMgr {

inline std::vector<int> usingGameStartItemIds;

void CostStep(int step);
void addAlreadyCollectCount(LevelCollectType type, int addNum);

}
