// The live events as the lab switches them: every built kind at once, as the benches and the long runs want it.
#pragma once

#include "lab/Driver.h"

#include "game/events/ActivityType.h"

#include <vector>

namespace LabEvents {

// Forces every built kind open through the switchboard, in the running game, as a development build does; content that
// the player's level has not fetched yet is fetched first. Answers the kinds that stayed closed, each with why.
std::vector<std::string> OpenEvery(Driver& driver);
// The kinds that are open now.
int OpenCount();

}
