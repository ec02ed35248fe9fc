// The console's balloon dog actions: a win or a loss as a level would tell it, and the ladder begun again.
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"

void DebugInterface::BalloonDog_SimulateSuccess() { ActivityMgr::DebugSimulateBalloonDogSuccess(); }
void DebugInterface::BalloonDog_SimulateFail() { ActivityMgr::DebugSimulateBalloonDogFail(); }
void DebugInterface::BalloonDog_ClearData() { ActivityMgr::DebugClearBalloonDogData(); }
