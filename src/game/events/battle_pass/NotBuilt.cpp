/*
 * Gives the battle pass its ActivityMgr entry points, each body holding only NOT_BUILT().
 */
#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"

ACTIVITY_NOT_BUILT(ActivityType::BattlePass);

void ActivityMgr::AddBattlePassActivityItems(int) { NOT_BUILT(); }

void ActivityMgr::CheckBattlePassActivity() { NOT_BUILT(); }
