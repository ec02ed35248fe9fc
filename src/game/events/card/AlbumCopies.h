// One account on two devices: the album's gains that the copy of the save not
// kept made apart (player/CloudCopies.h).
#pragma once

#include "engine/core/Value.h"

#include <optional>
#include <string>

namespace AlbumCopies {

// The album's record of the copy kept, with the cards, stars and sets that the
// other copy gained in the same season beyond the copy both had in common (less
// the stars it spent, and the cards it gave to team mates, never a card's last
// copy), and the team mates' gifts it took from the mailbox that
// wait for the album: the player's, whichever copy stays; a gift that waited on
// both and that the other took into its album waits no longer, and counts once
// where both took it in. Of the day's cards to
// give, those the other copy gave the same day are given; the allowance of
// requests is the one last used. None where the record stays as it is.
std::optional<Value> GainsTaken(const Value& kept, const Value& other, const Value& common);

// The rewards, as a reward text, of the decks of the season that both copies completed since the copy in common: the
// player completed each once, and the copy kept was paid it. "" where there are none.
std::string PaidTwice(const Value& kept, const Value& other, const Value& common);

} // namespace AlbumCopies
