// The player's side of the two cups: what a won level adds to the player's cup count and rank.
#pragma once

namespace LevelCupHelper {
void AddMyCup(int count);
}

namespace LevelHamburgerCupHelper {
void AddMyCup(int count);
}
