/*
 * Writes one line to the log with the milliseconds since the line before it, whose time a static
 * keeps.
 */
#include "game/core/DebugEx.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void DebugEx::LogError(std::string_view message) {
    static int64_t lastLogTime = 0;
    if (!IsWriting()) return;
    const int64_t now = WallClock::NowMs();
    // The first line has nothing to measure from and reports 0.
    const int64_t gap = lastLogTime < 1 ? 0 : now - lastLogTime;
    lastLogTime = now;
    Log::Error("[{0:0000}] Error:{1}", gap, message);
}
