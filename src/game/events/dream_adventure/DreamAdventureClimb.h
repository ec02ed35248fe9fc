// What the climb window and the home button decide, apart from what they show: how many climbers make a step and how
// many fall, and the prize at the top, granted once with the state that says so.
#pragma once

#include <array>

namespace DreamAdventure {

struct StepMove {
    int fallers = 0;  // f: climbers who drop off, at most 3
    int climbers = 0; // w: avatars that make the step, the player's included
};

// The move onto step `step` (1 to 7). A lost level leaves the player behind, so at most ten rivals can make the step
// whatever the counts say.
StepMove MoveOnto(const std::array<int, 8>& counts, int step, bool lost);

// Grants the share of the pot to a climb at the top and marks it received, in one save: from state 7, and from the home
// button also a climb whose seventh win is not yet recorded as such. Answers the coins, 0 when nothing was due.
int ReceivePrize(bool fromHome);

// A climb starts from the ready state before the event's end: 24 hours from now, on the ground. False otherwise.
bool StartClimb();

}
