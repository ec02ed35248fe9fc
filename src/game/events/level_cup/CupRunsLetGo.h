// The cups' runs that a clock set ahead met past their end: what the run let go keeps for its period met again.
#pragma once

#include "game/core/kinds/ActivityType.h"

struct ActivityInfo;

namespace CupRunsLetGo {

// Before a cup's run met again past its end closes at the launch: its place and count are kept for that period's next
// run, as its own check keeps them when it lets a run go.
void MetAgain(const ActivityInfo& run);
// The place of the cup's run that ended was claimed when a clock set ahead met that end, in the run let go then: its
// results show again and pay nothing.
bool PlacePaidBefore(ActivityType type);

}
