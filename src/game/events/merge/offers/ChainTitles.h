// The titles of the windows that hand out what a board's gift chains left unclaimed; "" for a board without one.
#pragma once

#include "game/events/ActivityType.h"

#include <string>

namespace ChainTitles {
std::string UnclaimedEndless(ActivityType board);
std::string UnclaimedVertical(ActivityType board);
}
