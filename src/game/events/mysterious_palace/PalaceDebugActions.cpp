// The console's palace actions: picks given or taken, the stage moved on or back, the board drawn anew, the run begun
// again, and the board's layout written to the log.
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <algorithm>

namespace {

void SetPicks(int count) {
    ActivityData& data = PlayerData::GetActivityData();
    data.MPPickCount = count;
    data.SaveData();
}

void MoveStage(int by) {
    ActivityData& data = PlayerData::GetActivityData();
    data.MPStage = std::clamp(data.MPStage + by, 0, std::max(ActivityMgr::GetMPMaxStageCount(), 0));
    data.SaveData();
    ActivityMgr::DebugRegenerateBoard();
}

}

void DebugInterface::MysteriousPalace_Add1Pick() { SetPicks(PlayerData::GetActivityData().MPPickCount + 1); }
void DebugInterface::MysteriousPalace_Add10Pick() { SetPicks(PlayerData::GetActivityData().MPPickCount + 10); }
void DebugInterface::MysteriousPalace_Add100Pick() { SetPicks(PlayerData::GetActivityData().MPPickCount + 100); }
void DebugInterface::MysteriousPalace_ClearAllPick() { SetPicks(0); }
void DebugInterface::MysteriousPalace_GoForwardStage() { MoveStage(1); }
void DebugInterface::MysteriousPalace_GoBackwardStage() { MoveStage(-1); }
void DebugInterface::MysteriousPalace_RegenerateBoard() { ActivityMgr::DebugRegenerateBoard(); }
void DebugInterface::MysteriousPalace_ResetData() { ActivityMgr::DebugResetMPData(); }
void DebugInterface::MysteriousPalace_PrintPositionData() { ActivityMgr::DebugPrintPositionData(); }
