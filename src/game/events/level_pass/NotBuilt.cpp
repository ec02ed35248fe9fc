#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassStartAlert.h"

FIELDS(LevelPassStartAlert);
void LevelPassStartAlert::Init(Callback<>) { NOT_BUILT(); }

// The earlier level pass keeps its rules for its old windows, which this game does not open.
ACTIVITY_NOT_BUILT(ActivityType::LevelPass);
