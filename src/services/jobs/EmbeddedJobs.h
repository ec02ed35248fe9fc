// The jobs of a world that lives in this game's own databases, when no server is named: the same jobs as the
// server's, on the game's clock. The world is read ahead, the jobs run on it in memory, and their writes are stored.
#pragma once

#include "services/core/Result.h"

#include <functional>

struct Population;

namespace EmbeddedJobs {

inline constexpr float kInterval = 60; // seconds of real time

// On unless switched off: the lab's and the tests' worlds start empty, and a test that wants the starter world and
// the jobs asks for them.
bool& Enabled();

// The first run at once, then one each interval, each at `now()` (milliseconds since 1970), until switched off.
// Nothing while they run already or are switched off.
void Start(std::function<int64_t()> now);
// One run at that time, with that population (none: never populate); `done` once its writes are stored.
void RunOnce(int64_t nowMs, const Population* population, Finished done = {});

}
