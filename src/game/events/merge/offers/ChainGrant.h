// What both gift chains do when a cell is taken: its chest and its single rewards are granted and saved together,
// the coin bar and the lives hear of it, and the coins are logged in the chain's own way.
#pragma once

#include "game/rewards/RewardConfig.h"

#include <string>

namespace ChainGrant {

// How a chain logs the coins of a cell: each coin entry of a reward, or each reward's coin total.
enum class CoinLog { EachEntry, RewardTotal };

// Grants both rewards of a cell (either may be empty) and answers them merged, duplicates kept apart.
RewardConfigSet Cell(const std::string& reward1, const std::string& reward2, int coinTag, CoinLog log);

}
