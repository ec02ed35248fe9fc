// Every live event open at once, through the developer's switchboard: for the long runs that must meet them all (the
// monkey, the kills, the speed table) and for the script step `event open all`.
//
// The switch opens what the general rule decides; some events have rules of their own that the switch does not
// reach, and the player is given what those ask for, as a tester would give it through the console: the card gift
// wants the last days of a card season and half the album, and the new sign-in starts only from the console.
//
// Some kinds can never be open together, however they are switched: the sixteen tiers of the two holiday gift series
// share one period and offer one tier at a time, and the piggy bank and the coin challenge take turns at one price
// period. A run holds one kind of each such group, its round's: round r holds the r-th of each (modulo its size), so
// that every kind is open in one round of `Rounds()`.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "lab/Driver.h"

#include <cstdint>
#include <vector>

namespace EveryEvent {

// The kinds that the game has built, in their order.
std::vector<ActivityType> Kinds();
// The groups of kinds of which the game's own rules keep at most one open.
const std::vector<std::vector<ActivityType>>& Rivals();
// How many rounds it takes for every kind to be open in one of them.
int Rounds();
// The kinds that the round leaves closed, as one of their rivals holds their place.
std::vector<ActivityType> HeldByRivals(int round);
// The level from which every kind can be open: the latest at which an event's own rule starts it (the last two merge
// boards). Below it some kinds whose content comes only near their start stay closed (the weekend gift, below 30).
inline constexpr int kLevel = 80;
// The moment at which every kind can be open: a Wednesday noon in the last five days of a card season, when the card
// gift may be offered. The runs that open every event start their clocks here, unless told otherwise.
int64_t Moment();

// Forces each of them open, the round's rivals first, having given the player what their own rules ask for, and
// waits while the content of those not on the device yet arrives. Answers the kinds that stayed closed even so
// (such as the card gift away from the end of a card season), not counting those that the round leaves to a rival.
std::vector<ActivityType> Open(Driver& driver, int round = 0);

}
