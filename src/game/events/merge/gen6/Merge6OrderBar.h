// The customers' orders of the order merge board, as they are saved: three or four records drawn from the order
// table by stage (one-time orders first), the customers handed to new orders, the rescue and dead-lock refresh
// orders the board makes from its own foods, and the replacement of a served order. Also how an order's needs and
// rewards are read and how the bar is sorted for show. Nothing here draws; the bar's window shows what is decided.
#pragma once

#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/core/MergeRewards.h"

#include <optional>
#include <string_view>
#include <vector>

struct Merge6OrderVo;

namespace MergeOrder {

inline constexpr int kMinPersistedOrders = 3;
inline constexpr int kMaxPersistedOrders = 4;
// Only the first three needs of an order count.
inline constexpr int kMaxNeedItems = 3;

// An order row's need ids: pieces trimmed, empty ones skipped, a piece that is no integer skipped with a log line.
std::vector<int> ParseNeedItems(std::string_view needItems);
// An order row's rewards: the smile amount, then the coins; in a piece only the text after its last "_" counts.
struct OrderRewards {
    int smile = 0;
    int coin = 0;
};
OrderRewards ParseOrderReward(std::string_view reward);
// A board-made order pays 2^(level - 1) smiles a need (1 for an item without a row) and half as many coins,
// rounded up.
OrderRewards ComputeBoardGeneratedOrderRewards(const std::vector<int>& needIds);

// The stage orders are drawn for: the saved stage held within the stage table, the last one once all are done.
int PickStage();
// Whether a row is offered in a stage: strictly above its minimum, up to its maximum.
bool InStageRange(const Merge6OrderVo& row, int stage);

// The saved side of the order bar over the record's list.
class OrderBar {
public:
    // `characters`: how many customer characters the bar can show.
    OrderBar(Merge6Data& data, int characters) : data(data), characters(characters) {}

    // The bar as a board opening finds it: the customers free for new orders are those not on a saved order; the
    // list is cut to four (logged) or filled up to three from the table. Saves when it changed.
    void Init(MergeCore::RandomSource& random);

    // One draw: the first one-time row in range not picked nor completed this run, else a weighted draw among the
    // repeatable rows in range not picked. Sends "OrderGet".
    const Merge6OrderVo* PickRandomOrderVo(int stage, const std::vector<int>& pickedIds,
                                           MergeCore::RandomSource& random) const;
    // A new record for a row; its customer is the next free one (`omitSlot`'s customer counts as free).
    ::Merge6OrderData CreateOrderRuntimeData(const Merge6OrderVo& row, int omitSlot);
    int TakeNextCharacterIdForNewOrder(int omitSlot);
    void RebuildNewOrderCharacterPoolExcludingSaved(int omitSlot);
    const std::vector<int>& CharacterPool() const { return pool; }

    // A rescue order at the end of the bar, of one to three needs, while fewer than four orders are saved. Saves
    // and sends "OrderEx".
    bool AppendBoardGeneratedOrder(const std::vector<int>& needIds);
    // A slot's order becomes one of the given needs, keeping its customer, not refreshable. Saves.
    bool ReplaceOrderSlotWithDeadlockRefreshOrder(int slotIndex, const std::vector<int>& needIds);
    // The saved half of a serve: a one-time order is noted as completed, a rescue order leaves the bar, any other
    // is replaced by a fresh draw (its own id may come straight back). False, with nothing saved, when the draw
    // finds nothing: the served order stays.
    bool CommitOrderSlotReplacementAfterServe(int slotIndex, int completedOrderId, MergeCore::RandomSource& random);

    int Count() const { return static_cast<int>(data.Merge6OrderData.size()); }
    const ::Merge6OrderData* Record(int slot) const;
    // What the order in a slot asks for and pays: a board-made order's saved needs and computed rewards, else its
    // table row's (nothing without a row, and a board-made order whose needs do not read as a table order of id 0).
    std::vector<int> Needs(int slot) const;
    OrderRewards Rewards(int slot) const;

private:
    Merge6Data& data;
    int characters = 0;
    std::vector<int> pool;
};

// Flags of one order's needs against the board's counts of usable items: a need repeated takes as many items as
// it is repeated, from the first position on; only the first three count. Each order counts the whole board.
std::vector<bool> ComputeOrderNeedSatisfaction(const std::vector<int>& needs, const std::vector<int>& boardIds);
// Ready: at least one need and all filled.
bool AllNeedsSatisfied(const std::vector<bool>& flags);

// One slot as the bar's display order sees it.
struct OrderSortEntry {
    int slot = 0;
    std::vector<bool> flags;
    int smileReward = 0;
    int uncheckedLevelSum = 0; // of the unfilled needs: their step in their chain, at least 1
    int displayIndex = 0;      // where it stands now, left first
};
// The bar's display: ready orders first, the richer in smiles first; then more needs filled, fewer unfilled, lower
// levels missing, and the current place. Returns the slots left to right.
std::vector<int> SortOrderBar(std::vector<OrderSortEntry> entries);
// The sum the sort uses for an order's unfilled needs.
int UncheckedLevelSum(const std::vector<int>& needs, const std::vector<bool>& flags);

}
