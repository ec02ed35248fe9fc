// One account on two devices: the story's gift that the copy of the save not
// kept claimed apart (player/CloudCopies.h).
#pragma once

#include "engine/core/Value.h"

#include <optional>
#include <string>

namespace StoryGiftCopies {

// The story gift's record of the copy kept, where the other copy claimed the
// gift and the copy kept, which has claimed none since the copy both had in
// common, still holds it waiting: it was the player's once, and the gift goes
// on from the claim (its next wait, its next gift). The coins and boosters it
// paid come with the other copy's gains. None where the record stays as it is.
std::optional<Value> ClaimTaken(const Value& kept, const Value& other, const Value& common);

// The rewards of the gifts of a day that the copy kept and the other copy each claimed since the copy in common: one
// gift falls due a day, and the copy kept was paid it. Their text, as the gift table gives each; "" where there is
// none.
std::string PaidOnBoth(const Value& kept, const Value& other, const Value& common);

} // namespace StoryGiftCopies
