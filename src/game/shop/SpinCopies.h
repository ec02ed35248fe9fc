// One account on two devices: the wheel's spins that the copy of the save not
// kept made apart (player/CloudCopies.h).
#pragma once

#include "engine/core/Value.h"

#include <optional>

namespace SpinCopies {

// The wheel's record of the copy kept, with the spins of its period that the
// other copy had beyond the copy both had in common. Of one period, the spins
// of both copies are the player's, so that no period gives more than its own; a
// later period that the other copy began is the one the player stands in, with
// its spins as that copy had them (this copy's are of a period gone). None
// where the record stays as it is.
std::optional<Value> CountsTaken(const Value& kept, const Value& other, const Value& common);

} // namespace SpinCopies
