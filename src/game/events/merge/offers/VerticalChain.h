// The vertical gift chain that takes the endless chain's place in a merge board's last seven days: its cells are
// linked by a "next" column rather than taken in table order. The player claims the current cell only, a free one at
// once and a paid one when its sale completes; the free cells earned and not claimed are handed out when the chain's
// time is up, to a player who bought its first paid cell.
//
// One chain serves all six boards: what differs is a row of the generation table.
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

namespace VerticalChain {

// How long before its board ends the chain opens.
inline constexpr int64_t kOpensBeforeBoardEndMs = int64_t{7} * 24 * 3600 * 1000;
// Free cells handed out at once at most.
inline constexpr int kMaxLeftoverCells = 10;
// A step that names no cell: the chain is over.
inline constexpr int kNoStep = -1;

// The chain's cells in step order (step k is row k - 1) and the first paid step; built from the table, never saved.
struct Rows {
    std::vector<EndlessNormalVo> vos;
    int firstPaidStep = -1; // from 1; -1 without a paid cell
};
Rows Build(const std::vector<EndlessNormalVo>& table, int giftType = 1);

// The row of a step, null outside 1 ... n.
const EndlessNormalVo* RowAt(const Rows& rows, int step);
// The last step of the run of free cells that starts at the step; -1 when the first cell is paid and the step is at
// most 1, or without rows.
int FreeRunEnd(const Rows& rows, int step);
// Whether a free cell waits at the step; with needCheckPay only past the first paid cell (or without one).
bool FreeCellWaiting(const Rows& rows, int step, bool needCheckPay);
// The step after a claimed cell. The last cell of the chain ends it when it is free, so that it cannot be claimed
// again; a paid last cell stays where it is, on sale (nullopt: the step does not move).
std::optional<int> StepAfter(const EndlessNormalVo& cell);

// The free cells from a step on, following the "next" column up to a paid cell, the chain's end or ten cells.
struct Walk {
    std::string rewards;    // "|"-joined; "" when none
    int stopStep = kNoStep; // where the walk stopped: the paid cell, the cell after the tenth, or past the end
    std::vector<int> steps; // the free cells walked, in order
};
Walk WalkFree(const Rows& rows, int step);

// What differs between the boards.
struct Generation {
    ActivityType board;
    ActivityType chain;
    ActivityType endless; // the endless chain, which must be closed first
    int coinTag;
    int& (*step)();
    void (*saveStep)();
    bool eventFirst; // the claim's analytics go before the row is looked up (all but the first board)
};
// Null for a type that is neither a merge board nor its vertical chain.
const Generation* GenerationOf(ActivityType boardOrChain);

const Rows& RowsOf(const Generation& g);
// Opens the chain in its board's last seven days once the endless chain is closed, at step 1; closes it otherwise.
void Check(const Generation& g);
// Grants the current cell and moves on; null when the step has no cell, and nothing changes then.
std::optional<RewardConfigSet> PickCurrent(const Generation& g);
// The store's grant of a completed sale of one of the chain's products: the chain of the board it was sold for, while
// it still waits on the cell sold (at the step the sale carries), ended run or not; a sale that names no board goes to
// the first running board whose chain waits on that product's cell, and answers the board and the cell's rewards.
// Nothing, and nothing granted, when none does.
std::optional<ChainGrant::Sold> GrantSale(std::string_view productName, const SaleFor& sale);
// Whether such a chain is there to take the sale.
bool TakesSale(std::string_view productName, const SaleFor& sale);
// What a board's window sells when the store is asked for its chain's current cell.
SaleFor SaleOfCurrent(const Generation& g);
// Grants the free cells waiting at the step (only past the first paid cell) and moves the step to where the walk
// stopped, in one save; a cell the account's other device claimed in the run is passed for nothing. An empty set when
// nothing was due or all of it was claimed there.
RewardConfigSet GrantLeftover(const Generation& g);

}
