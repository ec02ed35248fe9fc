// Whether a level's goals count what its board holds.
#pragma once

#include "game/core/kinds/ElementTypes.h"

#include <vector>

class LevelConfig;

// The goals of things that the level neither holds nor makes nor drops, whose counters no play could move as they
// promise.
std::vector<LevelCollectType> GoalsOffTheBoard(const LevelConfig& level);
