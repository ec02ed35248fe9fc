// The sale of a coin challenge's pack as the store carries it: the challenge's run and the tiers' rewards it held for
// the player when they asked. A challenge may close (its time over, a restart and the home check) while the store's
// sheet is up, and closing empties its count: the sale then pays what it was sold with.
#pragma once

#include "game/config/RewardConfig.h"

struct SaleFor;

namespace CoinChallengeSale {

// What a buy button of the challenge sells: this run, with the rewards of the tiers reached and not yet claimed.
SaleFor Current();
// Whether the challenge can take the sale: its run still open (the pack unlocks its tiers, as it always does), or, once
// that run has closed, rewards that the sale was made with. A sale that names no run is taken as before.
bool Takes(const SaleFor& sale);
// Whether the sale's run has closed since the sheet came up.
bool Late(const SaleFor& sale);
// A late sale's grant: the rewards it was sold with, in one save. Empty when it held none.
RewardConfigSet GrantLate(const SaleFor& sale);

}
