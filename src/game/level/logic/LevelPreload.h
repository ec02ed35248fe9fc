// Loads every template that a level will need before its board is built, so that play never waits for one.
#pragma once

#include "engine/scene/Routine.h"

class LevelConfig;

namespace LevelPreload {

Routine InitPreLoadRes(std::vector<std::shared_ptr<LevelConfig>> levels);

}
