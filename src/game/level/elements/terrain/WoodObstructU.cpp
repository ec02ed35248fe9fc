#include "game/level/elements/terrain/WoodObstructU.h"

// Walls are kept in a level's data for the editor, but no wall parts two cells in play: every swap, fall, fill and
// aim across an edge goes through here and is let pass.
bool WoodObstructU::CheckObstructBetweenTwoIndex(int, int) { return false; }
