#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"

ACTIVITY_NOT_BUILT(ActivityType::BalloonDog);

void ActivityMgr::ResetBalloonDogData() { NOT_BUILT(); }
void ActivityMgr::DebugClearBalloonDogData() { NOT_BUILT(); }
void ActivityMgr::DebugSimulateBalloonDogSuccess() { NOT_BUILT(); }
void ActivityMgr::DebugSimulateBalloonDogFail() { NOT_BUILT(); }
