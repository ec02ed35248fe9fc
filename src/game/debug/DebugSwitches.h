// The debug tools' own switches and the clock shift that the console and the time panel share.
#pragma once

#include <cstdint>

namespace DebugSwitches {

// The in-game log viewer reads its opening gesture from the mouse instead of touches.
inline bool logViewerSimulator = false;

// Moves the developer's clock offset by `seconds`, unless the new offset would not fit the 32 bits in which it is
// kept: then it refuses with a tip and answers false. Release builds change nothing.
bool ShiftClock(int64_t seconds);

}
