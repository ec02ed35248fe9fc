/*
 * Carries the saved orders through their cycle: Init fills the list, the board may append or swap
 * an order, and a serve is committed by redrawing or removing its slot. A table order is picked by
 * PickRandomOrderVo, then turned by CreateOrderRuntimeData into a record that also takes a
 * customer from the pool. The list and the completed one-time ids live in the shared record, while
 * the pool is held in memory only. Needs and Rewards read a slot back; the free functions at the
 * end turn needs and board items into flags, and flags into a display order. A slot is a position
 * in the list, so removing an order shifts those behind it.
 */
#include "game/events/merge/gen6/Merge6OrderBar.h"

#include "engine/core/Strings.h"
#include "game/config/MergeTables.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/player/PlayerData.h"

#include <algorithm>
#include <map>

namespace MergeOrder {

namespace {

bool Contains(const std::vector<int>& list, int id) { return std::ranges::find(list, id) != list.end(); }

// Ids of 0 or less skip the lookup: callers pass them for orders that have no table row.
const Merge6OrderVo* OrderRow(int id) { return id > 0 ? Merge6OrderCFG::getVo(id) : nullptr; }

// Gives 0 when the item has no row; callers turn that 0 into a value of 1.
int ItemIdx(int id) {
    const Merge6ItemVo* row = id > 0 ? Merge6ItemCFG::getVo(id) : nullptr;
    return row ? row->Idx : 0;
}

std::vector<int> TableNeeds(int orderId) {
    const Merge6OrderVo* row = OrderRow(orderId);
    return row ? ParseNeedItems(row->NeedItems) : std::vector<int>{};
}

}

std::vector<int> ParseNeedItems(std::string_view needItems) {
    std::vector<int> ids;
    for (const std::string& piece : Strings::Split(needItems, '|')) {
        const std::string_view trimmed = Strings::Trim(piece);
        if (trimmed.empty()) continue;
        if (const std::optional<int> id = Strings::ParseInt(trimmed))
            ids.push_back(*id);
        else
            DebugEx::LogError(Format("Merge6Order ParseNeedItems invalid segment: {0}", std::string(trimmed)));
    }
    return ids;
}

OrderRewards ParseOrderReward(std::string_view reward) {
    const auto amount = [](std::string_view piece) {
        // "3_25|4_10" gives 25 smiles and 10 coins. A "_" at the very end leaves the piece whole,
        // and a piece that does not read as a number counts as 0.
        const size_t cut = piece.rfind('_');
        if (cut != std::string_view::npos && cut + 1 < piece.size()) piece = piece.substr(cut + 1);
        return Strings::ParseInt(piece).value_or(0);
    };
    const std::vector<std::string> pieces = Strings::Split(reward, '|');
    OrderRewards rewards;
    if (!pieces.empty()) rewards.smile = amount(pieces[0]);
    if (pieces.size() > 1) rewards.coin = amount(pieces[1]);
    return rewards;
}

OrderRewards ComputeBoardGeneratedOrderRewards(const std::vector<int>& needIds) {
    OrderRewards rewards;
    for (const int id : needIds) {
        const int idx = ItemIdx(id);
        // Capping the level at 31 keeps the shift at 30 or less, inside a positive int. Levels 1
        // and 4 pay 1 + 8 = 9 smiles, and the line below then gives (9 + 1) / 2 = 5 coins.
        rewards.smile += idx < 1 ? 1 : 1 << (std::min(idx, 31) - 1);
    }
    rewards.coin = needIds.empty() ? 0 : (rewards.smile + 1) / 2;
    return rewards;
}

int PickStage() {
    // The lower bound is applied first, so a saved stage of 0 draws as stage 1 and one past the
    // table draws as the last stage.
    return std::min(std::max(PlayerData::GetMerge6Data().Merge6Stage, 1), ActivityMgr::GetMerge6MaxStage());
}

bool InStageRange(const Merge6OrderVo& row, int stage) {
    // A row with minimum 2 and maximum 5 is offered in stages 3, 4 and 5, so two rows can share a
    // bound without both being offered in that stage.
    return row.MinStageLevel < stage && stage <= row.MaxStageLevel;
}

// --- Drawing orders ---

const Merge6OrderVo* OrderBar::PickRandomOrderVo(int stage, const std::vector<int>& pickedIds,
                                                 MergeCore::RandomSource& random) const {
    const Merge6OrderVo* chosen = nullptr;
    // One-time rows are taken in table order, without using the random source; repeatable rows get
    // their turn only when no one-time row is left for this stage.
    for (const Merge6OrderVo& row : Merge6OrderCFG::Rows())
        if (row.IsOnce >= 1 && InStageRange(row, stage) && !Contains(pickedIds, row.Id) &&
            !Contains(data.Merge6CompletedOnceOrderData, row.Id)) {
            chosen = &row;
            break;
        }
    if (!chosen) {
        std::vector<const Merge6OrderVo*> candidates;
        int total = 0;
        for (const Merge6OrderVo& row : Merge6OrderCFG::Rows())
            if (row.IsOnce == 0 && InStageRange(row, stage) && !Contains(pickedIds, row.Id))
                candidates.push_back(&row), total += row.Weight;
        // With no candidate or no weight there is nothing to draw from, and callers must handle
        // the null.
        if (total < 1) return nullptr;
        int r = random.Range(0, total);
        for (const Merge6OrderVo* row : candidates) {
            // Each weight is a span laid end to end. With weights 10, 30 and 60 and r = 35, the
            // first row is passed, r becomes 25, and 25 < 30 picks the second.
            if (r < row->Weight) {
                chosen = OrderRow(row->Id);
                break;
            }
            r -= row->Weight;
        }
        if (!chosen) return nullptr;
    }
    EventMgr::RuvEvent2("MergeOrder", "OrderGet", std::to_string(chosen->Id));
    return chosen;
}

::Merge6OrderData OrderBar::CreateOrderRuntimeData(const Merge6OrderVo& row, int omitSlot) {
    ::Merge6OrderData record;
    record.OrderId = row.Id;
    record.CharacterId = TakeNextCharacterIdForNewOrder(omitSlot);
    // -1 marks an order without a time limit.
    record.RemainTime = row.TimeLimited >= 1 ? row.TimeLimited : -1;
    record.CanRefresh = row.IsRefresh != 0;
    return record;
}

// --- Customers ---

void OrderBar::RebuildNewOrderCharacterPoolExcludingSaved(int omitSlot) {
    // With five customers and 0, 3 and 4 on saved orders the pool becomes 1, 2; if the omitted
    // slot holds 3, it becomes 1, 2, 3.
    pool.clear();
    if (characters < 1) return;
    std::vector<bool> onScreen(static_cast<size_t>(characters), false);
    for (int i = 0; i < Count(); ++i) {
        const int id = data.Merge6OrderData[size_t(i)].CharacterId;
        // A saved customer id outside the current range is passed over, as it would index past the
        // end of onScreen.
        if (i != omitSlot && id >= 0 && id < characters) onScreen[size_t(id)] = true;
    }
    for (int id = 0; id < characters; ++id)
        if (!onScreen[size_t(id)]) pool.push_back(id);
}

int OrderBar::TakeNextCharacterIdForNewOrder(int omitSlot) {
    if (characters < 1) return 0;
    // The pool is rebuilt only once it runs dry, so the remaining customers get their turn before
    // one who has just left comes back.
    if (pool.empty()) RebuildNewOrderCharacterPoolExcludingSaved(omitSlot);
    // Still empty means that each customer is already on an order; the whole range is offered
    // again, and a customer may then stand in the bar twice.
    if (pool.empty())
        for (int id = 0; id < characters; ++id) pool.push_back(id);
    const int id = pool.front();
    pool.erase(pool.begin());
    return id;
}

// --- The saved list ---

void OrderBar::Init(MergeCore::RandomSource& random) {
    // No slot has index -1, so the customers of all saved orders are kept out of the pool.
    RebuildNewOrderCharacterPoolExcludingSaved(-1);
    std::vector<::Merge6OrderData>& list = data.Merge6OrderData;
    bool changed = false;
    if (Count() > kMaxPersistedOrders) {
        DebugEx::LogError(Format("Merge6OrderArea: Merge6OrderData 条数 {0} 超过上限 {1}，已截断，请检查存档或写入逻辑",
                                 Count(), kMaxPersistedOrders));
        list.resize(kMaxPersistedOrders);
        changed = true;
    }
    std::vector<int> picked;
    // Ids already in the bar are barred from the draws below, and each new id joins them, so
    // filling up does not add the same table order twice.
    for (const ::Merge6OrderData& record : list) picked.push_back(record.OrderId);
    while (Count() < kMinPersistedOrders) {
        const Merge6OrderVo* row = PickRandomOrderVo(PickStage(), picked, random);
        if (!row) {
            DebugEx::LogError("Merge6OrderArea: 配置表无可用订单，无法将订单数补至 3");
            // The bar stays short rather than looping on; orders added before this point are still
            // saved below.
            break;
        }
        picked.push_back(row->Id);
        list.push_back(CreateOrderRuntimeData(*row, -1));
        changed = true;
    }
    if (changed) data.SaveData();
    // A board-made order whose needs do not read shows as an order of no needs, which is never served.
    for (int slot = 0; slot < Count(); ++slot)
        if (list[size_t(slot)].IsExtraGenerated && !ParseExtraOrderNeedIds(list[size_t(slot)].ExtraOrderNeedIds))
            DebugEx::LogError(Format("Merge6OrderArea.RestoredOrders: 额外订单需求解析失败，槽 {0}", slot));
}

bool OrderBar::AppendBoardGeneratedOrder(const std::vector<int>& needIds) {
    if (needIds.empty() || int(needIds.size()) > kMaxNeedItems || Count() > kMaxPersistedOrders - 1) return false;
    ::Merge6OrderData record;
    record.CharacterId = TakeNextCharacterIdForNewOrder(-1);
    record.RemainTime = -1;
    record.IsExtraGenerated = true;
    // This flag together with IsExtraGenerated makes a serve remove the order instead of drawing a
    // successor, so the bar shrinks back.
    record.IsRescueGenerated = true;
    record.ExtraOrderNeedIds = BuildExtraOrderNeedIdsString(needIds);
    data.Merge6OrderData.push_back(record);
    data.SaveData();
    EventMgr::RuvEvent2("MergeOrder", "OrderEx", "");
    return true;
}

bool OrderBar::ReplaceOrderSlotWithDeadlockRefreshOrder(int slotIndex, const std::vector<int>& needIds) {
    if (needIds.empty() || int(needIds.size()) > kMaxNeedItems || slotIndex < 0 || slotIndex >= Count()) return false;
    ::Merge6OrderData& record = data.Merge6OrderData[size_t(slotIndex)];
    ::Merge6OrderData fresh;
    // The customer has to be read before the record is overwritten below, since record refers to
    // the slot itself.
    fresh.CharacterId = record.CharacterId;
    fresh.RemainTime = -1;
    // IsRescueGenerated is not set here, unlike in an appended order: this one took over an
    // existing slot.
    fresh.IsExtraGenerated = true;
    fresh.ExtraOrderNeedIds = BuildExtraOrderNeedIdsString(needIds);
    record = fresh;
    data.SaveData();
    return true;
}

bool OrderBar::CommitOrderSlotReplacementAfterServe(int slotIndex, int completedOrderId,
                                                    MergeCore::RandomSource& random) {
    if (slotIndex < 0 || slotIndex >= Count()) return false;
    // The id is noted before the draw below, which would otherwise offer the same one-time order
    // again. A board-made order passed with id 0 has no row and is not noted.
    if (const Merge6OrderVo* row = OrderRow(completedOrderId);
        row && row->IsOnce >= 1 && !Contains(data.Merge6CompletedOnceOrderData, completedOrderId))
        data.Merge6CompletedOnceOrderData.push_back(completedOrderId);
    std::vector<::Merge6OrderData>& list = data.Merge6OrderData;
    const ::Merge6OrderData& served = list[size_t(slotIndex)];
    if (served.IsExtraGenerated && served.IsRescueGenerated) {
        // Later orders move down one slot, so slot numbers held from before the call no longer
        // match. The served reference must not be used after this either.
        list.erase(list.begin() + slotIndex);
    } else {
        std::vector<int> picked;
        // The served order's own id is left out, so a repeatable order can follow itself.
        for (int i = 0; i < Count(); ++i)
            if (i != slotIndex) picked.push_back(list[size_t(i)].OrderId);
        const Merge6OrderVo* row = PickRandomOrderVo(PickStage(), picked, random);
        if (!row) {
            DebugEx::LogError("Merge6OrderArea.CommitOrderSlotReplacementAfterServe: 无法抽取新订单，请检查配置与阶段");
            return false;
        }
        // The old record is still in the list while the new one is built, so passing the slot is
        // what frees its customer for a pool rebuild.
        list[size_t(slotIndex)] = CreateOrderRuntimeData(*row, slotIndex);
    }
    data.SaveData();
    return true;
}

// The pointer leads into the list itself, so it must not be kept across a call that adds or
// removes orders.
const ::Merge6OrderData* OrderBar::Record(int slot) const {
    return slot >= 0 && slot < Count() ? &data.Merge6OrderData[size_t(slot)] : nullptr;
}

std::vector<int> OrderBar::Needs(int slot) const {
    const ::Merge6OrderData* record = Record(slot);
    if (!record) return {};
    // Needs that cannot be parsed fall through to the table lookup; Rewards takes the same path,
    // so what is asked and what is paid come from the same source.
    if (record->IsExtraGenerated)
        if (std::optional<std::vector<int>> ids = ParseExtraOrderNeedIds(record->ExtraOrderNeedIds)) return *ids;
    return TableNeeds(record->OrderId);
}

OrderRewards OrderBar::Rewards(int slot) const {
    const ::Merge6OrderData* record = Record(slot);
    if (!record) return {};
    if (record->IsExtraGenerated)
        if (std::optional<std::vector<int>> ids = ParseExtraOrderNeedIds(record->ExtraOrderNeedIds))
            return ComputeBoardGeneratedOrderRewards(*ids);
    const Merge6OrderVo* row = OrderRow(record->OrderId);
    return row ? ParseOrderReward(row->Reward) : OrderRewards{};
}

// --- Satisfaction and the bar's display ---

std::vector<bool> ComputeOrderNeedSatisfaction(const std::vector<int>& needs, const std::vector<int>& boardIds) {
    if (needs.empty()) return {};
    std::map<int, int> counts;
    for (const int id : boardIds) ++counts[id];
    const size_t n = std::min(needs.size(), size_t(kMaxNeedItems));
    std::vector<bool> flags(n, false);
    for (size_t i = 0; i < n; ++i) {
        // Each filled need uses up one item of the local counts: needs 7, 7, 9 against board items
        // 7, 9 give true, false, true. An id absent from the board starts at 0.
        int& left = counts[needs[i]];
        if (left > 0) flags[i] = true, --left;
    }
    return flags;
}

bool AllNeedsSatisfied(const std::vector<bool>& flags) {
    // all_of is true for an empty list, so without the first test an order with no needs would
    // count as ready.
    return !flags.empty() && std::ranges::all_of(flags, [](bool filled) { return filled; });
}

int UncheckedLevelSum(const std::vector<int>& needs, const std::vector<bool>& flags) {
    int sum = 0;
    // The flags may be shorter than the needs, as they stop at the third. Two unfilled needs, one
    // of level 3 and one without a row, sum to 3 + 1 = 4.
    for (size_t i = 0; i < flags.size() && i < needs.size(); ++i)
        if (!flags[i]) sum += std::max(ItemIdx(needs[i]), 1);
    return sum;
}

std::vector<int> SortOrderBar(std::vector<OrderSortEntry> entries) {
    const auto checked = [](const OrderSortEntry& e) { return int(std::ranges::count(e.flags, true)); };
    const auto unchecked = [](const OrderSortEntry& e) { return int(std::ranges::count(e.flags, false)); };
    std::ranges::stable_sort(entries, [&](const OrderSortEntry& a, const OrderSortEntry& b) {
        const bool readyA = AllNeedsSatisfied(a.flags), readyB = AllNeedsSatisfied(b.flags);
        if (readyA != readyB) return readyA;
        // Ready orders with equal smiles compare as equal, so the stable sort leaves them in the
        // order the caller passed them; displayIndex is not consulted here.
        if (readyA) return a.smileReward > b.smileReward;
        if (checked(a) != checked(b)) return checked(a) > checked(b);
        // Reached only when equally many needs are filled: one of two goes ahead of one of three.
        // An order without needs has no unfilled ones, so it leads those with nothing filled.
        if (unchecked(a) != unchecked(b)) return unchecked(a) < unchecked(b);
        if (a.uncheckedLevelSum != b.uncheckedLevelSum) return a.uncheckedLevelSum < b.uncheckedLevelSum;
        return a.displayIndex < b.displayIndex;
    });
    std::vector<int> slots;
    for (const OrderSortEntry& entry : entries) slots.push_back(entry.slot);
    return slots;
}

}
