// What both gift chains do when a cell is taken: its chest and its single rewards are granted and saved together,
// the coin bar and the lives hear of it, and the coins are logged in the chain's own way.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SaleFor;

namespace ChainGrant {

// How a chain logs the coins of a cell: each coin entry of a reward, or each reward's coin total.
enum class CoinLog { EachEntry, RewardTotal };

// Grants both rewards of a cell (either may be empty) and answers them merged, duplicates kept apart.
RewardConfigSet Cell(const std::string& reward1, const std::string& reward2, int coinTag, CoinLog log);

// Grants the free cells an ended chain hands out ("|"-joined rewards, may be empty), merged; the set granted.
RewardConfigSet HandOut(const std::string& rewards);

// A free cell is its chain's run's once, whether claimed or handed out when the chain is over: it is noted with the
// run by its place in the chain, in the frame that pays it, so that one taken on each of the account's two devices
// apart, from one copy of the save, is paid once when their copies meet. A paid cell is not noted: a sale on each
// device is paid on each. `end` is the chain's run's end; 0 for the one its record holds (nothing noted without one).
void NoteFreeCell(ActivityType chain, int place, const std::string& reward1, const std::string& reward2,
                  int64_t end = 0);
// Whether that free cell is noted paid in the chain's run: on the account's other device too, whose notes come with its
// copy, so that a cell it claimed is claimed here for nothing more.
bool FreeCellPaid(ActivityType chain, int place, int64_t end = 0);

// The board whose chain takes a completed sale of one of its products: the board it was sold for (`sale`), where that
// board's chain still waits on the cell it was sold at, run ended or not, as long as the board has not closed nor
// opened again; a sale that names no board goes to the first running board, by generation, whose chain waits on a cell
// of the product. Two boards may run at once with their chains on the same cell, so the sale goes to the chain that
// sold it, never to another on show. `waits` tells whether a board's chain is on a cell of the product (at that step,
// when one is given). None when no chain takes it.
using Waits = bool (*)(ActivityType board, std::string_view productName, std::optional<int> stage);
ActivityType BoardOfSale(std::string_view productName, const SaleFor& sale, Waits waits);
// What a sale granted: the board whose chain took it, and the rewards of the cell it bought.
struct Sold {
    ActivityType board = ActivityType::None;
    RewardConfigSet rewards;
};
// That board's chain grants its current cell; nothing, and logged, when no chain takes the sale.
std::optional<Sold> GrantSale(std::string_view chainName, std::string_view productName, const SaleFor& sale,
                              Waits waits, std::optional<RewardConfigSet> (*grant)(ActivityType board));
}
