// The ways in to the open events that a player at home can reach at this moment: the event's home button where its
// column shows it or turns to it (ACTIVITY_BUTTON; a column shows five, and its "more" button turns it to the next
// five), and its pop-up where its condition
// finds it due now (ACTIVITY_POPUP). A merge board's gift chain is also sold inside its board, which the player reaches
// from home: by the board's gift button, where the board's window has the one for the chain it shows now (the endless
// chain's, or the tower's while that runs), and by the gift button of the board's window without boxes, which sells
// the endless chain while it runs and else the tower. An open event with none of these is one the player cannot
// reach: its button hidden or absent, and nothing announcing it. The script step `openers` prints them; with every
// event open (`event open all`) the columns hold far more than their cap, and these are the events that a crowded
// home hides.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <string>
#include <vector>

namespace Openers {

struct WayIn {
    ActivityType type = ActivityType::None;
    bool hasButton = false;                  // it registers a home button
    bool buttonShown = false;                // and its column shows it now, or turns to it
    bool hasPopup = false;                   // it registers a pop-up
    bool popupDue = false;                   // and its condition finds it due now
    ActivityType board = ActivityType::None; // a gift chain's merge board
    bool boardReached = false;               // which has a way in of its own
    bool boardButton = false;                // and whose window shows the chain's gift button now
    bool outOfBoxes = false;                 // or whose window without boxes sells it now
};

// The open kinds with no way in now, in the order of their kinds. Draws the columns afresh first and asks each
// pop-up's condition, leaving the visit's marks as they were. Empty without a home screen.
std::vector<WayIn> Unreachable();
// A line a kind, saying what it lacks: "BalloonDog: its home button is hidden, and its pop-up is not due".
std::string Describe(const std::vector<WayIn>& ways);

}
