/*
 * Runs the rules of a merge board that serves orders: generators spend energy to make food, drops
 * merge it, and orders consume it for coins and stage progress. OrderBoard keeps the live cells in
 * board and the orders in bar, and writes cells and queues back to the Merge6Data record as two
 * strings after a change. Build must run first, since it loads those strings and fills the order
 * bar. Calls return structs telling what happened, and the random source is passed in by the
 * caller. When the board locks up, a saved refresh mode lets orders be replaced, once free and
 * then for payment.
 */
#include "game/events/merge/gen6/Merge6Board.h"

#include "engine/core/Strings.h"
#include "game/config/MergeTables.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeU.h"
#include "game/events/mission/MissionData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"

#include <algorithm>
#include <map>

namespace MergeOrder {

namespace {

Merge6Data& Orders() { return PlayerData::GetMerge6Data(); }

// Ids of 0 and below mean no item and are not looked up, so callers have just the null to test.
const Merge6ItemVo* ItemRow(int id) { return id > 0 ? Merge6ItemCFG::getVo(id) : nullptr; }

int FirstCoinId() { return ActivityMgr::GetMerge6ItemId(Merge6ItemType::Coin, 1); }

// Gives an index and not an element. The list must not be empty, which callers check before they
// draw.
template <class List>
int DrawFrom(MergeCore::RandomSource& random, const List& list) {
    return random.Range(0, static_cast<int>(list.size()));
}

// A value that is not in the list is no error, so callers need not know whether a cell was
// registered.
void EraseFirst(std::vector<int>& list, int value) {
    if (const auto found = std::ranges::find(list, value); found != list.end()) list.erase(found);
}

}

// A board whose run has ended gives none of its lessons: each counts as given.
bool IsGuideShown(GuideType type) {
    if (!MergeU::LessonsMayRun(ActivityType::Merge6)) return true;
    const int state = PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge6).GuideState;
    // One bit a guide: a type of value 3 is kept in 1 << 3 = 8.
    return (state & (1 << int(type))) != 0;
}

void SetGuideShown(GuideType type) {
    ActivityData& data = PlayerData::GetActivityData();
    const int state = data.GetActivityInfo(ActivityType::Merge6).GuideState;
    // A guide already marked costs no write and no save.
    if (state & (1 << int(type))) return;
    data.SetActivityGuideState(ActivityType::Merge6, state | (1 << int(type)));
    data.SaveData();
}

// True just for the order that crosses the first pass level. If that level needs 3 orders, a
// previous count of 2 qualifies and 3 does not, so later orders do not bring the guide up.
bool ShouldTriggerMergePassGuide(int previousOrderTimes) {
    const Merge6PassVo* first = Merge6PassCFG::getVo(1);
    return first && previousOrderTimes < first->CompleteOrderCount && Orders().IsCompletePassLevel(1) &&
           !IsGuideShown(GuideType::MergePassGuide);
}

bool Merge6Rows::Find(int id, MergeCore::ItemFacts& facts) const {
    const Merge6ItemVo* row = ItemRow(id);
    // On failure the caller's facts are left untouched.
    if (!row) return false;
    // A generator stays what it is: two of them change places as top items do.
    facts = {
        .type = row->Type, .level = row->Type == kGenerator ? 1 : row->Level, .bubble = row->Bubble, .idx = row->Idx};
    return true;
}

std::vector<int> Merge6Rows::ClickRewards(int id) const {
    const Merge6ItemVo* row = ItemRow(id);
    return row ? MergeCore::ExpandRewardIds(row->ClickReward) : std::vector<int>{};
}

// Foods are numbered from their generator: generator 2 makes 201, 202 and 203. With both higher
// foods unlocked the roll of 0 to 99 gives the first for 0-89, the second for 90-97 and the third
// for 98-99. With one unlocked, 90-99 gives that one. An id that is not a generator falls back to
// the guide's food, so the result is a usable id in every case.
int GetGenerateFoodId(int generator, bool firstGuide, const Merge6Data& data, MergeCore::RandomSource& random) {
    constexpr int kGuideFood = 101;
    const Merge6ItemVo* row = ItemRow(generator);
    if (!row || row->Type != kGenerator || firstGuide) return kGuideFood;
    const int first = generator * 100 + 1, second = first + 1, third = first + 2;
    const bool two = data.IsItemUnlocked(second), three = data.IsItemUnlocked(third);
    if (!two && !three) return first;
    const int r = random.Range(0, 100);
    if (two && three) return r <= 89 ? first : r <= 97 ? second : third;
    return r >= 90 ? (two ? second : third) : first;
}

OrderBoard::OrderBoard()
    : board(MergeCore::TraitsOf(6), rows, kGridCount), bar(PlayerData::GetMerge6Data(), kCharacterCount) {}

// --- Building and saving ---

void OrderBoard::Build(DateTime nowUtc, bool firstGuide, MergeCore::RandomSource& random) {
    Merge6Data& data = Orders();
    board.bubbleLeftover = FirstCoinId();
    guideFocus = firstGuide;
    std::string cells = data.Merge6ShowScore.value_or("");
    // A fresh board is laid, turned into text and then loaded like a resumed one, so both kinds of
    // run pass through the same reading below.
    if (cells.empty()) {
        // A new run: every cell that has a map row starts as item_0_cover.
        board.Load({}, {}, nowUtc);
        // Map rows count from 1 and cells from 0: cell 0 takes row 1.
        for (int grid = 0; grid < kGridCount; ++grid)
            if (const Merge6MapVo* row = Merge6MapCFG::getVo(grid + 1))
                board.Lay(grid, {.item = row->ItemId, .cover = row->CoverId});
        cells = board.SaveCells();
    }
    // A queue whose cell holds no item is dropped as it is read.
    board.Load(cells, data.Merge6SaveID.value_or(""), nowUtc);
    // Generators lying on the board count as unlocked, also those the map laid out. The fallback
    // for refreshed orders offers only foods whose generator is unlocked.
    for (int grid = 0; grid < kGridCount; ++grid)
        if (const std::optional<MergeCore::ItemFacts> facts = board.Facts(grid); facts && facts->type == kGenerator)
            Discover(board.At(grid).token.id);
    SaveItem();
    bar.Init(random);
}

// Cells and queues are saved as separate strings. A step that touches an item's queue as well as
// its cell has to call this and SaveSaveID, or a reload would pair new cells with old queues.
void OrderBoard::SaveItem() {
    Orders().Merge6ShowScore = board.SaveCells();
    Orders().SaveData();
}

void OrderBoard::SaveSaveID() {
    Orders().Merge6SaveID = board.SaveStoredItems();
    Orders().SaveData();
}

void OrderBoard::Discover(int id) {
    if (id > 0) Orders().UnlockItem(id);
}

// --- Generators ---

OrderBoard::Produced OrderBoard::OnClickGenerator(int generatorGrid, bool eventEnded, bool firstGuide,
                                                  MergeCore::RandomSource& random, int forcedItem) {
    Merge6Data& data = Orders();
    Produced produced;
    // The checks run from energy to room to waiting items. Each refusal returns before anything is
    // spent, counted or placed.
    if (data.Merge6ItemNum < 1) {
        produced.result = eventEnded ? Tap::EventOver : Tap::NoEnergy;
        return produced;
    }
    // With false the list includes cells that are empty but still covered.
    const std::vector<int> free = board.EmptyCells(false);
    if (free.empty()) {
        produced.result = Tap::BoardFull;
        return produced;
    }
    // Queued items are still waiting for free cells, so a generator may not take those cells
    // first.
    if (!board.mergeSaveItems.empty()) {
        produced.result = Tap::Waiting;
        return produced;
    }
    ActivityMgr::AddMission1Progress(Mission1Type::Merge6, 1);
    ActivityMgr::AddMission2Progress(Mission2Type::Merge6, 1);
    // Read before anything is placed, because the food id, the crit level and the coin rule below
    // all rest on it.
    const int generator = board.At(generatorGrid).token.id;
    // The map leaves at least two cells free for the first guide's tap, which takes the second.
    produced.cell = firstGuide ? free[std::min<size_t>(1, free.size() - 1)] : free[size_t(DrawFrom(random, free))];
    produced.food = GetGenerateFoodId(generator, firstGuide, data, random);
    ActivityMgr::AddMerge6Items(-1);
    // The draw above has already been made, so a forced item uses up as much of the random source
    // as a normal one. It also goes through the same discovery, crit and coin steps.
    if (forcedItem > 0) produced.food = forcedItem;
    Discover(produced.food);
    produced.crit = CritLevel(produced.food, generator);
    produced.coinGuide = produced.crit > 0 && !IsGuideShown(GuideType::CritCoinGuide);
    // Any food other than the generator's first brings a coin along: for generator 1, 101 brings
    // none, while 102 and 103 do. The coin takes the lowest-numbered empty cell that the food has
    // not claimed. The food is placed later, so its cell still looks empty and must be excluded by
    // number.
    if (produced.food != generator * 100 + 1) {
        for (int grid = 0; grid < kGridCount; ++grid)
            if (grid != produced.cell && board.At(grid).token.IsEmpty()) {
                produced.coinCell = grid;
                break;
            }
        produced.coinId = FirstCoinId();
        if (produced.coinCell >= 0 && produced.coinId >= 1) {
            Discover(produced.coinId);
            board.Place(produced.coinCell, produced.coinId);
        } else {
            // Without room or a coin id both fields go back to none, so the caller is not told of
            // a coin that was not placed.
            produced.coinCell = -1, produced.coinId = 0;
        }
    }
    board.Place(produced.cell, produced.food);
    SaveItem();
    produced.result = Tap::Produced;
    return produced;
}

// --- Drops and merges ---

OrderBoard::Merged OrderBoard::ChangeTwoItem(int current, int target, DateTime nowUtc, MergeCore::RandomSource& random,
                                             bool guide) {
    Merge6Data& data = Orders();
    Merged merged;
    merged.outcome = board.ChangeTwoItem(current, target, guide);
    // A refused drop changed nothing and is not saved; every other outcome is.
    if (merged.outcome.result == MergeCore::DropResult::Refused) return merged;
    if (merged.outcome.result == MergeCore::DropResult::Merged) {
        const int made = merged.outcome.newId;
        if (const Merge6ItemVo* row = ItemRow(made)) {
            merged.idx = row->Idx;
            merged.food = IsFoodType(row->Type);
            // Coins and generators that merge skip discovery, rewards and bubbles.
            if (merged.food) {
                Discover(made);
                if (!row->Reward.empty() || row->Bubble > 0) {
                    // The budget carries the run's count of released bubbles in, and the line
                    // after the call writes the new count back. Without that the limit would start
                    // afresh with each merge.
                    MergeCore::BubbleBudget budget{.bubbleMax = bubbleMax, .bubblesReleased = data.Merge6MaxBubbleNum};
                    merged.rewards = MergeCore::CreateAniReward(
                        board, target, made, MergeCore::ExpandRewardIds(row->Reward), budget, nowUtc, random);
                    data.Merge6MaxBubbleNum = budget.bubblesReleased;
                    // Rewards that landed at once are unlocked here. Those still queued are
                    // unlocked as they are released, in FlySaveItems or ReleaseOneForServe.
                    for (const auto& [cell, id] : merged.rewards.spilled) Discover(id);
                    if (merged.rewards.bubbleCell) EventMgr::RuvEvent2("MergeOrder", "Bubble", std::to_string(made));
                    merged.rewarded =
                        !MergeCore::ExpandRewardIds(row->Reward).empty() || merged.rewards.bubbleCell.has_value();
                }
            }
        }
    }
    SaveItem();
    SaveSaveID();
    return merged;
}

std::optional<MergeCore::Release> OrderBoard::FlySaveItems(MergeCore::RandomSource& random) {
    const std::optional<MergeCore::Release> release = MergeCore::FlySaveItems(board, random);
    // Nothing could be released, so nothing is saved.
    if (!release) return release;
    Discover(release->id);
    SaveItem();
    SaveSaveID();
    return release;
}

// A top food hands out its click rewards one a tap, onto any free cell, covered or not, and stays where it is once
// it has given the last: it is served in an order like any other food.
MergeCore::TopRelease OrderBoard::ClickOnMaxItem(int grid, MergeCore::RandomSource& random) {
    MergeCore::TopRelease release;
    MergeCore::Cell& cell = board.At(grid);
    if (cell.top.empty()) return release;
    const std::vector<int> free = board.EmptyCells(false);
    if (free.empty()) {
        release.result = MergeCore::TopTap::NoFreeCell;
        return release;
    }
    // Queued merge rewards go before click rewards, and the tap uses up neither.
    if (!cell.stored.empty()) {
        release.result = MergeCore::TopTap::StoredFirst;
        return release;
    }
    release.id = cell.top.front();
    cell.top.erase(cell.top.begin());
    // The list names the cells that still have click rewards. With 101 and 102 waiting, the first
    // tap leaves the cell listed and the second takes it off.
    if (cell.top.empty()) EraseFirst(board.mergeSaveMaxItems, grid);
    release.cell = free[size_t(DrawFrom(random, free))];
    release.result = MergeCore::TopTap::Released;
    Discover(release.id);
    board.Place(release.cell, release.id);
    SaveItem();
    SaveSaveID();
    return release;
}

std::optional<RewardConfigSet> OrderBoard::CollectCoin(int grid) {
    const std::optional<MergeCore::ItemFacts> facts = board.Facts(grid);
    // Only a coin lying open can be collected: one under a cover or in a bubble is refused.
    if (!facts || facts->type != kCoin || board.InBubble(grid) || board.At(grid).cover > 0) return std::nullopt;
    // The facts come from the same item table, so the row is there to dereference.
    const Merge6ItemVo& row = *ItemRow(board.At(grid).token.id);
    RewardConfigSet rewards = RewardConfigSet::ParseStr(row.Reward);
    RewardU::PickReward(rewards);
    if (const int coins = RewardU::PeekReward_TotalCoin(rewards); coins > 0)
        EventMgr::RuvEvent("Coin_Acquire", "K3", Format("{0}_{1}", int(ActivityType::Merge6), coins));
    board.Clear(grid);
    SaveItem();
    return rewards;
}

void OrderBoard::FreeBubble(int grid) {
    // A bubble that has already gone makes this a no-op, so a second call neither changes nor
    // saves the board.
    if (!board.InBubble(grid)) return;
    board.FreeBubble(grid);
    SaveItem();
}

void OrderBoard::EndBubble(int grid) {
    if (!board.InBubble(grid)) return;
    board.EndBubble(grid);
    SaveItem();
}

// --- What the board can serve ---

std::vector<int> OrderBoard::UsableIds() const {
    // Duplicates are kept on purpose: an order for two of the same food needs that id twice in the
    // list.
    std::vector<int> ids;
    for (int grid = 0; grid < board.Size(); ++grid) {
        const MergeCore::Cell& cell = board.At(grid);
        if (cell.cover == 0 && !board.InBubble(grid) && cell.token.id >= 1) ids.push_back(cell.token.id);
    }
    return ids;
}

std::vector<bool> OrderBoard::Satisfaction(int slot) const {
    // A slot that is not shown gives an empty list, which CellShowsOrderCheck reads as no need
    // met.
    if (!SlotShown(slot)) return {};
    return ComputeOrderNeedSatisfaction(bar.Needs(slot), UsableIds());
}

bool OrderBoard::HasAnySubmittableOrder() const {
    for (int slot = 0; slot < bar.Count(); ++slot)
        if (Ready(slot)) return true;
    return false;
}

bool OrderBoard::HasAnyMergeablePairOnBoard() const {
    // Counts open items by id and stops at the second of a kind. Top items are passed over because
    // two of them do not merge.
    std::map<int, int> seen;
    for (int grid = 0; grid < board.Size(); ++grid) {
        const MergeCore::Cell& cell = board.At(grid);
        if (cell.token.id < 1 || cell.cover != 0 || board.InBubble(grid)) continue;
        const std::optional<MergeCore::ItemFacts> facts = board.Facts(grid);
        if (!facts || facts->IsTop()) continue;
        if (++seen[cell.token.id] >= 2) return true;
    }
    return false;
}

int OrderBoard::CountEmptyBoardCells() const { return static_cast<int>(board.EmptyCells(false).size()); }

// All three ways on must be gone: no empty cell, no order that can be served, no pair to merge.
// One free cell is enough to keep the board out of the locked state.
bool OrderBoard::IsDeadLocked() const {
    return CountEmptyBoardCells() == 0 && !HasAnySubmittableOrder() && !HasAnyMergeablePairOnBoard();
}

// Returns cells and not ids, so two cells with the same food can both be drawn for one order.
std::vector<int> OrderBoard::CollectRescueOrderCandidateCells() const {
    std::vector<int> cells;
    for (int grid = 0; grid < board.Size(); ++grid) {
        const MergeCore::Cell& cell = board.At(grid);
        if (cell.token.id < 1 || cell.cover != 0 || board.InBubble(grid)) continue;
        const Merge6ItemVo* row = ItemRow(cell.token.id);
        if (row && IsFoodType(row->Type)) cells.push_back(grid);
    }
    return cells;
}

// --- Dead-lock refresh and rescue orders ---

OrderBoard::OrdersRefreshed OrderBoard::RefreshOrders(bool firstGuide, MergeCore::RandomSource& random) {
    OrdersRefreshed refreshed;
    if (bar.Count() == 0) return refreshed;
    // The mode is settled first because the rescue order depends on it. A locked board has its
    // orders made refreshable, and only an unlocked one may be given an extra order.
    UpdateDeadlockRefreshModeState(firstGuide, refreshed);
    if (!Orders().Merge6DeadlockRefreshMode)
        refreshed.rescueAdded = TrySpawnBoardGeneratedRescueOrder(firstGuide, random);
    return refreshed;
}

// Tells whether any record changed, so the caller reports and saves only when there is something
// new.
bool OrderBoard::SetAllPersistedMerge6OrdersCanRefresh() {
    bool changed = false;
    for (::Merge6OrderData& record : Orders().Merge6OrderData)
        if (!record.CanRefresh) record.CanRefresh = true, changed = true;
    return changed;
}

void OrderBoard::UpdateDeadlockRefreshModeState(bool firstGuide, OrdersRefreshed& refreshed) {
    if (firstGuide) return;
    Merge6Data& data = Orders();
    if (!IsDeadLocked()) {
        // An unlocked board that was not in the mode is the usual case and ends here without a
        // save.
        if (!data.Merge6DeadlockRefreshMode) return;
        data.Merge6DeadlockRefreshMode = false;
        // An unused free refresh lapses when the mode ends; the next lock brings its own.
        data.Merge6DeadlockRefreshFreePending = false;
        data.SaveData();
        refreshed.deadlockLeft = true;
        return;
    }
    const bool entering = !data.Merge6DeadlockRefreshMode;
    // The free refresh is given on entry alone. Checks made while the board stays locked do not
    // renew it.
    if (entering) {
        data.Merge6DeadlockRefreshMode = true;
        data.Merge6DeadlockRefreshFreePending = true;
        refreshed.deadlockEntered = true;
    }
    // Repeated at each check while the board is locked, so an order that joined since the last one
    // becomes refreshable too.
    const bool changed = SetAllPersistedMerge6OrdersCanRefresh();
    if (changed) EventMgr::RuvEvent2("MergeOrder", "TriggerRefresh");
    if (entering || changed) data.SaveData();
}

bool OrderBoard::TrySpawnBoardGeneratedRescueOrder(bool firstGuide, MergeCore::RandomSource& random) {
    // The order is appended, so a place must be left: with a limit of 5 it would be added at 4
    // orders and refused at 5.
    if (firstGuide || bar.Count() > kMaxPersistedOrders - 1) return false;
    // Steps in before a full lock: up to two empty cells may remain, as long as there is nothing
    // to serve and nothing to merge.
    if (CountEmptyBoardCells() > 2 || HasAnySubmittableOrder() || HasAnyMergeablePairOnBoard()) return false;
    const std::optional<std::vector<int>> needs =
        TryBuildRescueStyleExtraOrderNeedIds(CollectRescueOrderCandidateCells(), random);
    return needs && bar.AppendBoardGeneratedOrder(*needs);
}

std::optional<std::vector<int>>
OrderBoard::TryBuildRescueStyleExtraOrderNeedIds(std::vector<int> candidates, MergeCore::RandomSource& random) const {
    if (candidates.empty()) return std::nullopt;
    // A shuffle of the local copy from the back. With three cells, m = 3 swaps the last with any
    // of the three, then m = 2 swaps the middle with either of the first two.
    for (int m = static_cast<int>(candidates.size()); m >= 2; --m)
        std::swap(candidates[size_t(m - 1)], candidates[size_t(random.Range(0, m))]);
    std::vector<int> needs;
    // The first cells of the shuffled list give the needs, up to kMaxNeedItems. They are distinct
    // cells, so the board can meet the whole order as it stands.
    for (size_t i = 0; i < candidates.size() && i < size_t(kMaxNeedItems); ++i)
        needs.push_back(board.At(candidates[i]).token.id);
    return needs;
}

std::optional<std::vector<int>>
OrderBoard::TryBuildDeadlockRefreshFallbackNeedIds(int slot, MergeCore::RandomSource& random) const {
    if (!bar.Record(slot)) return std::nullopt;
    // The slot's present needs are left out, so the replacement asks for something else.
    const std::vector<int> exclude = bar.Needs(slot);
    std::vector<int> candidates;
    for (const Merge6ItemVo& row : Merge6ItemCFG::Rows()) {
        int generator = 0;
        if (!ActivityMgr::Merge6Path_IsFoodItemType(row.Type) || (row.Idx != 2 && row.Idx != 3)) continue;
        if (!ActivityMgr::Merge6Path_TryResolveGeneratorItemId(row, generator)) continue;
        // A food whose generator has not been unlocked is no use as a need and is skipped.
        if (!Orders().IsItemUnlocked(generator) || std::ranges::find(exclude, row.Id) != exclude.end()) continue;
        candidates.push_back(row.Id);
    }
    if (candidates.empty()) return std::nullopt;
    // The fallback asks for a single item, since nothing on the board is known to meet it.
    return std::vector<int>{candidates[size_t(DrawFrom(random, candidates))]};
}

OrderBoard::RefreshPress OrderBoard::OnOrderRefreshClicked(int slot, bool firstGuide, MergeCore::RandomSource& random) {
    const ::Merge6OrderData* record = bar.Record(slot);
    if (firstGuide || !record || !record->CanRefresh) return RefreshPress::Ignored;
    Merge6Data& data = Orders();
    // Without a free refresh nothing changes here; the caller is told to offer the paid one.
    if (!data.Merge6DeadlockRefreshFreePending) return RefreshPress::OpenPayWindow;
    // Spent and saved before the refresh runs, so one free refresh cannot be used for two orders.
    data.Merge6DeadlockRefreshFreePending = false;
    data.SaveData();
    if (TryExecuteDeadlockOrderRefreshCore(slot, firstGuide, random)) return RefreshPress::Refreshed;
    // The free refresh is given back.
    data.Merge6DeadlockRefreshFreePending = true;
    data.SaveData();
    return RefreshPress::FreeFailed;
}

bool OrderBoard::TryApplyDeadlockOrderRefreshPaymentAndExecute(int slot, RefreshPayMode payMode, bool firstGuide,
                                                               MergeCore::RandomSource& random) {
    const ::Merge6OrderData* record = bar.Record(slot);
    // The slot is checked before any coins move, so a stale press costs nothing.
    if (firstGuide || !record || !record->CanRefresh) return false;
    const bool gold = payMode == RefreshPayMode::Gold;
    // Only the gold mode is charged here; any other mode goes straight to the refresh.
    if (gold) {
        // Exactly the price is enough, and one coin less is refused with the order unchanged.
        if (PlayerData::GoldCoin() < kDeadlockOrderRefreshGoldCost) return false;
        PlayerData::SetGoldCoin(PlayerData::GoldCoin() - kDeadlockOrderRefreshGoldCost);
        ObserverMgr::notifyObserver("Coin_ShowChange");
        PlayerData::SaveCoinAndItem();
    }
    if (TryExecuteDeadlockOrderRefreshCore(slot, firstGuide, random)) return true;
    // The refresh failed after the coins were taken, so the same amount goes back and is saved.
    if (gold) {
        PlayerData::GrantCoins(kDeadlockOrderRefreshGoldCost);
        ObserverMgr::notifyObserver("Coin_ShowChange");
        PlayerData::SaveCoinAndItem();
    }
    return false;
}

bool OrderBoard::TryExecuteDeadlockOrderRefreshCore(int slot, bool firstGuide, MergeCore::RandomSource& random) {
    std::optional<std::vector<int>> needs =
        TryBuildRescueStyleExtraOrderNeedIds(CollectRescueOrderCandidateCells(), random);
    // Food lying open on the board comes first, because such an order can be served at once. The
    // item table is asked only when there is none.
    if (!needs) needs = TryBuildDeadlockRefreshFallbackNeedIds(slot, random);
    if (!needs) {
        DebugEx::LogError(
            "Merge6View.TryExecuteDeadlockOrderRefreshCore: 无救援候选格且死局刷新兜底无可选需求，无法刷新订单");
        return false;
    }
    if (!bar.ReplaceOrderSlotWithDeadlockRefreshOrder(slot, *needs)) return false;
    OrdersRefreshed refreshed;
    // The new order may be one the board can serve, which ends the locked state, so the mode is
    // worked out again. If the board is still locked, the new record is made refreshable as well.
    UpdateDeadlockRefreshModeState(firstGuide, refreshed);
    EventMgr::RuvEvent2("MergeOrder", "OrderRefresh");
    return true;
}

// --- Serving ---

std::optional<std::vector<int>> OrderBoard::TryCollectBoardCellsForServeOrder(const std::vector<int>& needs) const {
    if (needs.empty()) return std::nullopt;
    // Holds the cells already spoken for, so one item cannot meet two needs. For needs 101 and 101
    // with that food in cells 3 and 7 the result is 3 and 7; with cell 3 alone there is no result.
    std::vector<int> taken;
    for (size_t i = 0; i < needs.size() && i < size_t(kMaxNeedItems); ++i) {
        int found = -1;
        for (int grid = 0; grid < board.Size() && found < 0; ++grid) {
            const MergeCore::Cell& cell = board.At(grid);
            if (cell.cover == 0 && cell.token.id == needs[i] && !board.InBubble(grid) &&
                std::ranges::find(taken, grid) == taken.end())
                found = grid;
        }
        // One need unmet drops the whole order: cells are not handed out in part.
        if (found < 0) return std::nullopt;
        taken.push_back(found);
    }
    return taken;
}

bool OrderBoard::HasEnoughEmptySlotsForServeSaveItems(const std::vector<int>& consumed) const {
    int needed = 0, free = 0;
    // A served cell without a queue becomes a free place, and one with a queue needs a place for
    // it. If two of three served cells have queues, needed is 2 and free is 1, so one more empty
    // uncovered cell elsewhere is required.
    for (const int grid : consumed) (board.At(grid).stored.empty() ? free : needed) += 1;
    for (int grid = 0; grid < board.Size(); ++grid)
        if (std::ranges::find(consumed, grid) == consumed.end() && board.At(grid).token.IsEmpty() &&
            board.At(grid).cover < 1)
            ++free;
    return free >= needed;
}

// The first queued item of a served cell drops onto a free uncovered cell and takes the rest of the queue with it,
// so nothing the cell held is lost.
std::optional<MergeCore::Release> OrderBoard::ReleaseOneForServe(int source, MergeCore::RandomSource& random) {
    MergeCore::Cell& from = board.At(source);
    // The source still holds its served item at this point, so it is not among the free cells and
    // the queue cannot land back on it.
    const std::vector<int> free = board.EmptyCells(true);
    if (from.stored.empty() || free.empty()) return std::nullopt;
    std::vector<int> queue = std::move(from.stored);
    // A moved-from vector is not promised to be empty, so it is cleared outright.
    from.stored.clear();
    EraseFirst(board.mergeSaveItems, source);
    const int cell = free[size_t(DrawFrom(random, free))];
    const int id = queue.front();
    queue.erase(queue.begin());
    Discover(id);
    board.Place(cell, id);
    // From a queue of 101, 102, 103 the new cell shows 101 and keeps 102 and 103. It is listed in
    // mergeSaveItems so that they are released in turn.
    if (!queue.empty()) {
        board.At(cell).stored = std::move(queue);
        board.mergeSaveItems.push_back(cell);
    }
    return MergeCore::Release{.holder = source, .cell = cell, .id = id};
}

OrderBoard::Served OrderBoard::OnClickServeBtn(int slot, MergeCore::RandomSource& random) {
    Served served;
    // A slot that is hidden or not ready returns before any cell is read.
    if (!SlotShown(slot) || !Ready(slot)) return served;
    served.needIds = bar.Needs(slot);
    const std::optional<std::vector<int>> consumed = TryCollectBoardCellsForServeOrder(served.needIds);
    if (!consumed) {
        DebugEx::LogError("Merge6View.OnClickServeBtn: 棋盘与订单需求不一致，无法消耗");
        served.result = Serve::Mismatch;
        return served;
    }
    // Asked before the first cell is cleared, so this refusal leaves board, order and record as
    // they were.
    if (!HasEnoughEmptySlotsForServeSaveItems(*consumed)) {
        DebugEx::LogError("Merge6View.OnClickServeBtn: 空位不足，无法将暂存物落到棋盘");
        served.result = Serve::NoRoom;
        return served;
    }
    Merge6Data& data = Orders();
    served.consumed = *consumed;
    // Stage and progress from before the rewards are kept for the caller, and a record still at 0
    // counts as stage 1.
    served.preStage = std::max(data.Merge6Stage, 1);
    served.preProgress = data.Merge6StageProgress;
    // Copied now because the slot's record is replaced further down, and the replacement needs the
    // served order's id.
    const int orderId = bar.Record(slot)->OrderId;
    EventMgr::RuvEvent2("MergeOrder", "OrderSubmit", std::to_string(orderId));

    // Cells without a queue empty first, so the queued items may land on them.
    for (const int grid : served.consumed)
        if (board.At(grid).stored.empty()) {
            EraseFirst(board.mergeSaveItems, grid);
            EraseFirst(board.mergeSaveMaxItems, grid);
            board.Clear(grid);
        }
    for (const int grid : served.consumed) {
        if (board.At(grid).token.IsEmpty()) continue;
        const std::optional<MergeCore::Release> release = ReleaseOneForServe(grid, random);
        EraseFirst(board.mergeSaveMaxItems, grid);
        board.Clear(grid);
        if (!release) {
            DebugEx::LogError("Merge6View.OnClickServeBtn: 释放暂存物到空位失败");
            SaveItem();
            SaveSaveID();
            served.result = Serve::NoRoom;
            return served;
        }
        served.released.push_back(*release);
    }
    SaveItem();

    // Read while the slot still holds the served order.
    served.rewards = bar.Rewards(slot);
    // The record was saved from these same cells just above. Any difference after the progress is
    // added was therefore written by a stage, and not by the serving.
    const std::string cellsBeforeStages = board.SaveCells();
    ActivityMgr::AddMerge6SmileProgress(served.rewards.smile);
    // A stage that brings a generator writes it into the saved board; the board takes it before it saves again.
    if (data.Merge6ShowScore.value_or("") != cellsBeforeStages) served.generatorCells = AdoptSavedCells();
    if (served.rewards.coin > 0) PlayerData::GrantCoins(served.rewards.coin);
    data.SaveData();
    // The stage before serving must still have been within the range, so later orders do not
    // report the last stage again.
    if (served.preStage <= ActivityMgr::GetMerge6MaxStage() && ActivityMgr::IsMerge6CompleteAllStage()) {
        served.lastStageCompleted = true;
        DebugEx::LogError("完成所有阶段！领取最后大奖");
    }
    served.replaced = bar.CommitOrderSlotReplacementAfterServe(slot, orderId, random);

    served.previousOrderTimes = data.OrderCompleteTimes;
    data.OrderCompleteTimes += 1;
    for (const Merge6PassVo& row : Merge6PassCFG::Rows()) {
        // Relies on rows in rising order of CompleteOrderCount. With counts 3, 6 and 10, a total
        // of 6 reports the second level, while 7 stops at 10 and reports none.
        if (row.CompleteOrderCount > data.OrderCompleteTimes) break;
        if (row.CompleteOrderCount == data.OrderCompleteTimes) {
            served.passLevelCompleted = row.Level;
            EventMgr::RuvEvent2("MergeOrderBP", "Task_Complete", std::to_string(row.Level));
            break;
        }
    }
    // The order count raised above is in the same record, so these saves store it too.
    SaveSaveID();
    SaveItem();
    PlayerData::SaveCoinAndItem();
    served.result = Serve::Served;
    return served;
}

std::vector<int> OrderBoard::AdoptSavedCells() {
    std::vector<int> changed;
    const std::vector<std::string> saved = Strings::Split(Orders().Merge6ShowScore.value_or(""), '|');
    for (int grid = 0; grid < board.Size() && grid < int(saved.size()); ++grid) {
        const MergeCore::CellToken token = MergeCore::CellToken::Parse(saved[size_t(grid)], board.Traits());
        MergeCore::Cell& cell = board.At(grid);
        // Compared as saved text, so cells that would be written alike are left alone and keep
        // their queues.
        if (token.ToString() == cell.token.ToString()) continue;
        // The cell is given over whole: what the item it held carried goes with it.
        EraseFirst(board.mergeSaveItems, grid);
        EraseFirst(board.mergeSaveMaxItems, grid);
        cell.stored.clear();
        cell.top.clear();
        cell.token = token;
        // Only a token of three fields, item_0_cover, carries a cover; a shorter one opens the
        // cell.
        cell.cover = token.fields == 3 ? token.cover : 0;
        // The caller learns which cells took a new item.
        changed.push_back(grid);
    }
    return changed;
}

// --- The idle hint ---

bool OrderBoard::CellShowsOrderCheck(int grid) const {
    const MergeCore::Cell& cell = board.At(grid);
    if (cell.token.id < 1 || cell.cover != 0 || board.InBubble(grid)) return false;
    for (int slot = 0; slot < bar.Count(); ++slot) {
        const std::vector<int> needs = bar.Needs(slot);
        const std::vector<bool> flags = Satisfaction(slot);
        // Matched by id and not by cell: if an order needs one 101 and two lie open, both cells
        // count.
        for (size_t i = 0; i < flags.size() && i < needs.size(); ++i)
            if (flags[i] && needs[i] == cell.token.id) return true;
    }
    return false;
}

// Picks the hint in a fixed order: an order ready to serve, a merge, a top coin, a generator, then
// an order that can be refreshed. An empty hint is returned when none applies. Ready orders are
// taken from left to right, while merges, coins and generators are drawn at random among equals.
IdleHint ChooseIdleHint(const OrderBoard& orders, const std::vector<int>& slotsLeftToRight,
                        MergeCore::RandomSource& random) {
    const MergeCore::Board& board = orders.Board();
    for (const int slot : slotsLeftToRight)
        if (orders.Ready(slot)) return {.kind = IdleHint::Serve, .slot = slot};

    // An item that an order is waiting for is not offered for merging, since the merge would use
    // it up.
    const auto mergeable = [&](int grid) {
        const std::optional<MergeCore::ItemFacts> facts = board.Facts(grid);
        return facts && !facts->IsTop() && !board.InBubble(grid) && !orders.CellShowsOrderCheck(grid);
    };
    std::vector<std::pair<int, int>> preferred, fallback;
    for (int source = 0; source < board.Size(); ++source) {
        if (board.At(source).cover != 0 || !mergeable(source)) continue;
        for (int target = 0; target < board.Size(); ++target) {
            if (target == source || board.At(target).token.id != board.At(source).token.id) continue;
            // The source must be open, but the target may have a cover of 1; from 2 up it is out
            // of reach. Two open items in cells 3 and 7 are listed both ways, as 3 to 7 and 7 to
            // 3.
            if (board.At(target).cover >= 2 || !mergeable(target)) continue;
            (board.At(target).cover == 1 ? preferred : fallback).emplace_back(source, target);
        }
    }
    // Pairs onto a covered target win whenever there are any, and the others are used only without
    // them.
    const std::vector<std::pair<int, int>>& pairs = preferred.empty() ? fallback : preferred;
    if (!pairs.empty()) return {.kind = IdleHint::Merge, .pair = pairs[size_t(DrawFrom(random, pairs))]};

    std::vector<int> coins, generators;
    for (int grid = 0; grid < board.Size(); ++grid) {
        const std::optional<MergeCore::ItemFacts> facts = board.Facts(grid);
        if (!facts || board.At(grid).cover != 0 || board.InBubble(grid)) continue;
        // Lower coins are left out of the hint although CollectCoin would take them, as they can
        // still be merged.
        if (facts->type == kCoin && facts->IsTop()) coins.push_back(grid);
        if (facts->type == kGenerator) generators.push_back(grid);
    }
    if (!coins.empty()) return {.kind = IdleHint::Coin, .cell = coins[size_t(DrawFrom(random, coins))]};
    // The same conditions under which OnClickGenerator goes ahead, so the hint does not point at a
    // tap that would be refused.
    if (Orders().Merge6ItemNum > 0 && board.mergeSaveItems.empty() && !board.EmptyCells(false).empty() &&
        !generators.empty())
        return {.kind = IdleHint::Generator, .cell = generators[size_t(DrawFrom(random, generators))]};
    for (const int slot : slotsLeftToRight)
        if (const ::Merge6OrderData* record = orders.Bar().Record(slot); record && record->CanRefresh)
            return {.kind = IdleHint::Refresh, .slot = slot};
    return {};
}

}
