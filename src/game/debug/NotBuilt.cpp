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

void DebugInterface::Merge4_SetDeadlockBoard() { NOT_BUILT(); }

void DebugInterface::OpenMilestoneAlert() { NOT_BUILT(); }
