// A hand for the merge boards, for the long runs that must spend, earn and claim on them: it opens a board from the
// home screen and, while a board is open, merges two like items on it, taps an item twice (a generator gives, a coin
// or a gift is taken) or presses one of the board's own buttons (its boxes, orders, stages, passes and gift chains).
// What those open (a chain's window, a shop, a pay sheet) is left to the monkey's taps.
#pragma once

#include "engine/core/Random.h"
#include "game/core/kinds/ActivityType.h"
#include "lab/Driver.h"

#include <functional>
#include <span>
#include <string>

namespace MergePlay {

// The boards, in the order of their generations.
std::span<const ActivityType> Boards();

// Whether one of the boards is the top window; and whether one is open at all, under other windows maybe.
bool OnABoard(const Driver& driver);
bool BoardOpen(const Driver& driver);

// From the home screen: taps the board's button where it is on show, else opens the board as that button does (with
// every event open the column of buttons holds only some of them). False when the board's event is not open, a board
// is open already, or there is no home screen to open it from.
bool Open(Driver& driver, ActivityType board);

// One move on the highest board, as a player makes it, told to `note` before it is made; false when no board is open
// or nothing on it can be touched (a window over it hides all but what its tutorial shows).
bool Move(Driver& driver, SeededRandom& chance, const std::function<void(std::string)>& note);

}
