/*
 * Marks ActivityType::BalloonRace as not built and answers its data reset with NOT_BUILT.
 */
#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"

ACTIVITY_NOT_BUILT(ActivityType::BalloonRace);

void ActivityMgr::ResetBalloonRaceData() { NOT_BUILT(); }
