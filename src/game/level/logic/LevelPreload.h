// Loads every template that a level will need before its board is built, so that play never waits for one.
#pragma once

#include "engine/scene/Routine.h"

class LevelConfig;

namespace LevelPreload {

// The rescue scene's boards also drop its two gems, and prepare for them whether their levels name them or not.
Routine InitPreLoadRes(std::vector<std::shared_ptr<LevelConfig>> levels, bool withRescueGems = false);

}
