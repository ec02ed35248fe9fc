// The sale of a piggy bank as the store carries it: the bank's run and the coins it held when the player asked.
#pragma once

#include "game/config/RewardConfig.h"

struct SaleFor;

namespace PiggyBankSale {

// What a buy button of the bank sells: this run of the bank, with the coins it holds.
SaleFor Current();
// Whether the bank can take the sale: a sale of a run pays while that run was not bought and no other has opened,
// though the bank may have left its sale since the store's sheet came up; a sale that names no run is taken by a bank
// on sale only.
bool Takes(const SaleFor& sale);
// The grant of such a sale: the run's coins, once (the bank's own grant for a sale that names no run). Empty when the
// bank cannot take it.
RewardConfigSet Grant(const SaleFor& sale);

}
