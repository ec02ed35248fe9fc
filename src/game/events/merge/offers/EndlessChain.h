// The endless gift chain that every merge board sells beside it: a row of cells claimed strictly one after the
// other, free cells at once and paid cells when their sale completes. Past its last row the chain repeats its tail,
// from the last paid row on, without end. It is on sale while its board has more than seven days left; the vertical
// chain takes its place after that.
//
// One chain serves all six boards: what differs is a row of the generation table, never a copy of the rules.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/config/ShopTables.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/merge/offers/ChainGrant.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SaleFor;

namespace EndlessChain {

// How long before its board ends the chain closes.
inline constexpr int64_t kClosesBeforeBoardEndMs = 604'800'000;
// Free cells that a closed chain still pays out at most.
inline constexpr int kMaxLeftoverCells = 10;

// The chain's cells in order and the two paid marks; built from the table, never saved.
struct Rows {
    std::vector<EndlessGiftVo> vos; // the rows of gift family 1 by ascending GiftOrder
    int firstIdx = -1;              // the first row with a product; -1 without one
    int lastIdx = -1;               // the last row with a product, where the chain loops; -1 without one
};

// The rows of one gift family, sorted, with both paid marks.
Rows Build(const std::vector<EndlessGiftVo>& table, int giftType = 1);
// The row index of a position: the position itself within the rows, then L, L+1 ... n-1 and again from L.
// -1 when there is no such row (past the end of a chain without a paid row).
int RowOf(const Rows& rows, int position);
// The positions of the free cells from a position on, up to the next paid cell and at most ten cells.
std::vector<int> FreeCellsFrom(const Rows& rows, int position);
// Their rewards, "|"-joined.
std::string FreeRewardsFrom(const Rows& rows, int position);

// What differs between the boards.
struct Generation {
    ActivityType board;
    ActivityType chain;
    int coinTag;              // what the coin analytics of a claim name the chain by
    int& (*counter)();        // the saved position: cells claimed since the chain was last reset
    void (*saveCounter)();    // saves the record that holds it
    bool resetsCounterOnOpen; // the later boards restart the chain each time it opens
};
// Null for a type that is neither a merge board nor its endless chain.
const Generation* GenerationOf(ActivityType boardOrChain);

// The generation's rows, built from the table on first use and again while the table is empty.
const Rows& RowsOf(const Generation& g);
// Opens the chain while its board has more than seven days left and closes it after.
void Check(const Generation& g);
// Grants the current cell and moves on; null when the position has no row, and nothing changes then.
std::optional<RewardConfigSet> PickCurrent(const Generation& g);
// The store's grant of a completed sale of one of the chain's products: the chain of the board it was sold for, while
// it still waits on the cell sold (at the position the sale carries), ended run or not; a sale that names no board goes
// to the first running board whose chain waits on that product's cell, and answers the board and the cell's rewards.
// Nothing, and nothing granted, when none does.
std::optional<ChainGrant::Sold> GrantSale(std::string_view productName, const SaleFor& sale);
// Whether such a chain is there to take the sale.
bool TakesSale(std::string_view productName, const SaleFor& sale);
// What a board's window sells when the store is asked for its chain's current cell.
SaleFor SaleOfCurrent(const Generation& g);
// The free cells a closed chain still owes: only after the first paid cell was bought, and none that the account's
// other device claimed in the run (its copy brings its notes). "" when nothing is due.
std::string UnclaimedRewardStr(const Generation& g);
// Grants them at once and resets the position, also where the other device had claimed them all; the caller shows
// them. Empty when nothing was due.
RewardConfigSet GrantUnclaimed(const Generation& g);

}
