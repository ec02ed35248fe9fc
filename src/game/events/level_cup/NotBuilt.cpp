/*
 * Marks the AddMyCup methods of two cup helpers and two activity types as not built.
 */
#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/level_cup/LevelCupHelper.h"

void LevelCupHelper::AddMyCup(int) { NOT_BUILT(); }
void LevelHamburgerCupHelper::AddMyCup(int) { NOT_BUILT(); }

ACTIVITY_NOT_BUILT(ActivityType::LevelCup, ActivityType::LevelCup2);
