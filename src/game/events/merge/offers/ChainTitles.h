// The titles of the windows that hand out what a board's gift chains left unclaimed; "" for a board without one.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <string>
#include <string_view>

namespace ChainTitles {
std::string UnclaimedEndless(ActivityType board);
std::string UnclaimedVertical(ActivityType board);
// The text id of UnclaimedEndless; empty for a board without one.
std::string_view UnclaimedEndlessId(ActivityType board);
// The text id of UnclaimedVertical; empty for a board without one.
std::string_view UnclaimedVerticalId(ActivityType board);
}
