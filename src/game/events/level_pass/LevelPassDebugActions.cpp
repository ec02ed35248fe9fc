// The console's entries of the earlier level pass: its step and its next reward, in memory until the next save.
#include "game/debug/DebugInterface.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

void SetPassSteps(int step, int rewardIndex) {
    ActivityData& data = PlayerData::GetActivityData();
    data.levelPassCurIdx = step;
    data.levelPassRewardIdx = rewardIndex;
}

}

void DebugInterface::LevelPassActivity_AddLevelProgress() { ++PlayerData::GetActivityData().levelPassCurIdx; }
void DebugInterface::LevelPassActivity_ResetLevelProgress() { SetPassSteps(0, 0); }
void DebugInterface::LevelPassActivity_SetLevelPass1() { SetPassSteps(2, 0); }
void DebugInterface::LevelPassActivity_SetLevelPass2() { SetPassSteps(7, 3); }
void DebugInterface::LevelPassActivity_SetLevelPass3() { SetPassSteps(14, 8); }
