#include "engine/core/Fault.h"
#include "game/debug/DebugInterface.h"

void DebugInterface::Activity_PopCount(const std::string& text) { NOT_BUILT(); }

std::string DebugInterface::GetNameActivity_PopCount() const {
    NOT_BUILT();
    return {};
}

void DebugInterface::Collect_AddStage() { NOT_BUILT(); }

void DebugInterface::Collect_ReduceStage() { NOT_BUILT(); }

void DebugInterface::Collect_ResetStage() { NOT_BUILT(); }

void DebugInterface::NewFriend_ResetTask() { NOT_BUILT(); }

void DebugInterface::Merge4_SetDeadlockBoard() { NOT_BUILT(); }

void DebugInterface::Merge_ResetAutoMerge() { NOT_BUILT(); }

void DebugInterface::Merge_ResetPeriodData() { NOT_BUILT(); }

void DebugInterface::MysteriousPalace_Add1Pick() { NOT_BUILT(); }

void DebugInterface::MysteriousPalace_Add10Pick() { NOT_BUILT(); }

void DebugInterface::MysteriousPalace_Add100Pick() { NOT_BUILT(); }

void DebugInterface::MysteriousPalace_ClearAllPick() { NOT_BUILT(); }

void DebugInterface::MysteriousPalace_GoForwardStage() { NOT_BUILT(); }

void DebugInterface::MysteriousPalace_GoBackwardStage() { NOT_BUILT(); }

void DebugInterface::MysteriousPalace_RegenerateBoard() { NOT_BUILT(); }

void DebugInterface::MysteriousPalace_ResetData() { NOT_BUILT(); }

void DebugInterface::MysteriousPalace_PrintPositionData() { NOT_BUILT(); }

void DebugInterface::OpenMilestoneAlert() { NOT_BUILT(); }
