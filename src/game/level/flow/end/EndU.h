// What the windows round the end of a level read of the running level.
#pragma once

#include "game/core/kinds/ElementTypes.h"

#include <string>

struct ActivityData;

namespace EndU {

// Their timings are written in frames of a sixtieth of a second.
inline constexpr float kFrame = 1.f / 60;

// Normal without a level.
LevelDifficultyType RunningDifficulty();
// 0 without a level.
int RunningLevelId();
inline std::string RunningLevelIdText() { return std::to_string(RunningLevelId()); }
const ActivityData& Events();

}
