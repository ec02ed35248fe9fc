// The pauses of the board's routines. A wait is a plain value, so there is nothing to prepare or to dispose of.
#pragma once

#include "engine/scene/Routine.h"

namespace WaitForSecondsU {

inline auto GetWaitByTime(float time) { return Seconds(time); }
// Frames of a sixtieth of a second, whatever the real frame rate.
inline auto GetWaitByFrameCount(int frames) { return Seconds(static_cast<float>(frames) / 60); }

} // namespace WaitForSecondsU
