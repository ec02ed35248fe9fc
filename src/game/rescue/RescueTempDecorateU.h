// The mini levels that the story room's tasks start when the player cannot pay for them. These switches tell every
// module whether one is running, that its moves are free, and which task started it. Nothing here is saved.
#pragma once

#include <string_view>

namespace RescueTempDecorateU {

// The tasks of the first room that start mini levels, 1002 to 1004.
inline constexpr int kFirstMiniTask = 1002;
inline constexpr int kMiniLevels = 3;

// A mini level is running in the rescue scene.
bool IsTempMiniPlaying();
// Moves made now are not counted, and the move counter shows "∞".
bool TempMini_NoCostStep();
// The task that started the running mini level; 0 when none runs.
int CurrentMiniDecorateId();

// Tasks 1002, 1003 and 1004 start mini levels 1, 2 and 3.
bool IsMiniLevelDecorateId(int decorationId);
// The position of its level in the story's list, from 1; 0 for any other task.
int GetMiniRescueLevelIdx(int decorationId);

void SetTempMiniSwitches(bool on, int decorateId);
void ClearTempMini();

void RuvEvent_BTest(std::string_view key, std::string_view value);

}
