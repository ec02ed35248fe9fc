// What both gift chains do when a cell is taken: its chest and its single rewards are granted and saved together,
// the coin bar and the lives hear of it, and the coins are logged in the chain's own way.
#pragma once

#include "game/events/ActivityType.h"
#include "game/rewards/RewardConfig.h"

#include <string>
#include <vector>

namespace ChainGrant {

// How a chain logs the coins of a cell: each coin entry of a reward, or each reward's coin total.
enum class CoinLog { EachEntry, RewardTotal };

// Grants both rewards of a cell (either may be empty) and answers them merged, duplicates kept apart.
RewardConfigSet Cell(const std::string& reward1, const std::string& reward2, int coinTag, CoinLog log);

// The boards a chain's completed sale is offered to, in turn: the board whose window asked the store for it (None
// when none did since the game started), then every running board by generation. Two boards may run at once with
// their chains on the same cell, so the sale goes to the chain that sold it, never to another on show.
std::vector<ActivityType> SaleBoards(ActivityType buyer);

}
