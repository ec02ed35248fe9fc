// A launch that cannot play: the game says why, and that it closes, in the system's box, and ends once the box is
// closed. Every refusal comes this way: the data folder that another copy of the game holds, content missing or
// damaged, the launch's own template or font, a start-up step that cannot go on.
#pragma once

#include <string>
#include <string_view>

namespace LaunchRefusal {

// That the game could not start, as the box and the launch screen say it.
std::string CouldNotStart();
// The box's words: that the game could not start, why, and that it closes with the box; in the player's language
// once the launch has its texts, in English before and where the language has none for them.
std::string Words(std::string_view reason);
// Shows them and ends the game when the box is closed; where no box can be shown, it ends at once, the reason logged.
void End(std::string_view reason);

}
