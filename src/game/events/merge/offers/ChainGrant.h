// What both gift chains do when a cell is taken: its chest and its single rewards are granted and saved together,
// the coin bar and the lives hear of it, and the coins are logged in the chain's own way.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"

#include <string>
#include <string_view>

namespace ChainGrant {

// How a chain logs the coins of a cell: each coin entry of a reward, or each reward's coin total.
enum class CoinLog { EachEntry, RewardTotal };

// Grants both rewards of a cell (either may be empty) and answers them merged, duplicates kept apart.
RewardConfigSet Cell(const std::string& reward1, const std::string& reward2, int coinTag, CoinLog log);

// A chain's completed sale, offered in turn to the board whose window asked the store for it (`buyer`, None when
// none did since the game started; cleared here), then to every running board by generation, until `grants` (the
// chain's own: is that board's chain on a cell of the product? then grant it) takes it. Two boards may run at once
// with their chains on the same cell, so the sale goes to the chain that sold it, never to another on show. False,
// and logged, when no board's chain was on such a cell.
bool GrantSale(std::string_view chainName, ActivityType& buyer, std::string_view productName,
               bool (*grants)(ActivityType board, std::string_view productName));

}
