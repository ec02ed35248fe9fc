// Saves in a state that a screen of the gallery and a test both start from.
#pragma once

class Driver;

namespace SampleSaves {

// Where the save is opened: on a bare stage, launched until home has settled, or in level 31 just given up (its board
// gone, its bars slid away), as the pre-level window and its retry find the game.
enum class Opened { OnTheStage, AtHome, InTheLevelGivenUp };

// A player at level 31 who lost the charged colour ball: the super colour and the win streak are open, the streak is
// back at 0, and the purse holds 5,000 coins. No window is open.
void SuperColorBallLost(Driver& driver, Opened where = Opened::OnTheStage);

}
