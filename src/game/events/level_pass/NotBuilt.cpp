#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/level_pass/LevelPassStartAlert.h"

FIELDS(LevelPassStartAlert);
void LevelPassStartAlert::Init(Callback<>) { NOT_BUILT(); }

ACTIVITY_NOT_BUILT(ActivityType::LevelPass, ActivityType::LevelPass2);
