// What an install that has played leaves in its data folder beside the save: the caches of its teams and boards, an
// account's unfinished level, a damaged save kept. Where the save is gone and these are not, the player is no new one,
// and is told. (A cloud copy is the other sign, which the cloud itself tells: the saves of this install.)
#pragma once

#include <string>

namespace SaveTraces {

// Looks, before the game writes anything in this run.
void Note(const std::string& dataFolder);
bool Found();

}
