// Saves in a state that a screen of the gallery and a test both start from.
#pragma once

class Driver;

namespace SampleSaves {

// A player at level 31 who lost the charged colour ball: the super colour and the win streak are open, the streak is
// back at 0, and the purse holds 5,000 coins. The stage is open; no window is.
void SuperColorBallLost(Driver& driver);

}
