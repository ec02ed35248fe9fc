// The console's race entries: each plays one level result or reset through the same call that the game makes.
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"

void DebugInterface::CumulativeWins_SimulateWin() { ActivityMgr::NotifyCumulativeWinsSuccess(); }
void DebugInterface::CumulativeWins_ClearData() { ActivityMgr::ResetCumulativeWins(); }
void DebugInterface::BalloonRace_SimulateWin() { ActivityMgr::NotifyBalloonRaceSuccess(); }
void DebugInterface::BalloonRace_SimulateLose() { ActivityMgr::NotifyBalloonRaceFailed(); }
void DebugInterface::BalloonRace_ClearData() { ActivityMgr::ResetBalloonRace(); }
