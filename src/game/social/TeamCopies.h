// One account on two devices: the team's counts that the copy of the save not
// kept made apart (player/CloudCopies.h).
#pragma once

#include "engine/core/Value.h"

#include <optional>

namespace TeamCopies {

// The team's record of the copy kept, with the counts that the other copy made
// in the same team beyond the copy both had in common: each count is of a day,
// and the day's counts of both copies are the player's, as one device's would
// be; a day that one copy closed adds its score to the week the other goes on
// in. The lives that team mates sent, which the other copy took from the
// mailbox, come with them, and those it collected from the list are collected.
// What it counted in the team tournament that the copy kept stands in (its
// issue) is the player's too. None where the record stays as it is.
std::optional<Value> CountsTaken(const Value& kept, const Value& other, const Value& common);

} // namespace TeamCopies
