// The windows that a player reaches from an event's button at home, each opened the way a player opens it: the
// event switched open, its button tapped. The gallery lists those it shows nowhere else, and a test opens each at
// every screen shape and checks that closing it leaves home as it found it. Every button of the home layout table
// whose event has a row of the event list has its door here, or a row that says why the lab opens none from it; a
// test holds the table against the content.
#pragma once

#include "lab/Driver.h"

#include <span>
#include <string_view>

namespace EventWindows {

// Why a button of the layout table opens no door here. A test holds the two that say its button does not show to it.
inline constexpr std::string_view kTakesNoBackKey =
    "its first opening shows a window that takes no back key (a guide, or a reward to take)";
inline constexpr std::string_view kButtonHidden =
    "its button does not show at level 80 beside the events that the lab's player has open";
inline constexpr std::string_view kSwitchAlone =
    "the switchboard alone does not open it for the lab's player at level 80";

struct Door {
    std::string_view kind;   // as the switchboard names it
    std::string_view button; // its button at home
    std::string_view window; // what the button opens
    bool elsewhere = false;  // the gallery shows it already, from its own feature's screens
    // A window reached from the button's window, by that window's control ("Window/control").
    std::string_view through = {};
    // Why the lab opens no window from this button, for a row without one.
    std::string_view none = {};
};

// The doors that open a window.
std::span<const Door> Doors();
// Every row, those that say why they open none included.
std::span<const Door> AllDoors();

// A player at level 80 at home, past the home screen's pop-ups, with the event open and its button in the column.
void HomeWithEvent(Driver& driver, const Door& door);
// Then its button (and the control that leads on from the window it opens), until the window has come to rest.
void OpenWindow(Driver& driver, const Door& door);

}
