#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/level_pass/LevelPassStartAlert.h"

FIELDS(LevelPassStartAlert);
void LevelPassStartAlert::Init(Callback<>) { NOT_BUILT(); }

ACTIVITY_NOT_BUILT(ActivityType::LevelPass, ActivityType::LevelPass2);

void ActivityMgr::SetLevelPassState(int) { NOT_BUILT(); }
void ActivityMgr::CheckLevelPassActivity2(bool) { NOT_BUILT(); }
void LevelPassData::SetLastLevelId(int, bool) { NOT_BUILT(); }
void LevelPassData::SetLevelPassKeyCount_GM(int, bool) { NOT_BUILT(); }
void LevelPassData::SetLevelPassLastKeyCount(int, bool) { NOT_BUILT(); }
