// The home button of a board's gift chain, the same for both chains: shown while its chain is due, counting down to
// the chain's end, with a red dot until the player has opened the chain in this run.
#pragma once

#include "game/events/ActivityType.h"

#include <string>
#include <string_view>

class MainSceneUI;

namespace ChainButton {

// "KOpen{family}Times" for the first board, "KOpen{family}{n}Times" for board n; a new run of the board clears it.
std::string SeenFlag(std::string_view family, ActivityType board);
void MarkSeen(std::string_view family, ActivityType board);
// Draws the chain's button as the chain stands; `tap` runs on each tap of it.
void Refresh(MainSceneUI& ui, ActivityType chain, ActivityType board, std::string_view family, bool shown,
             void (*tap)());

}
