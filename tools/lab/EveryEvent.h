// Every live event of the game open at once, through the developer's switchboard: for the long runs that must meet
// them all (the monkey, the kills) and for the script step `event open all`.
#pragma once

#include "game/events/ActivityType.h"
#include "lab/Driver.h"

#include <vector>

namespace EveryEvent {

// The kinds that the game has built, in their order.
std::vector<ActivityType> Kinds();
// Forces each of them open, waiting while the content of those not on the device yet arrives, and answers the ones
// that stayed closed even so (an event whose own rule refuses the player, such as a season that is over).
std::vector<ActivityType> Open(Driver& driver);

}
