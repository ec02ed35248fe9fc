#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"

ACTIVITY_NOT_BUILT(ActivityType::BalloonDog);

void ActivityMgr::ResetBalloonDogData() { NOT_BUILT(); }
