#include "engine/core/Fault.h"
#include "game/events/level_cup/LevelCupHelper.h"

void LevelCupHelper::AddMyCup(int) { NOT_BUILT(); }
void LevelHamburgerCupHelper::AddMyCup(int) { NOT_BUILT(); }
