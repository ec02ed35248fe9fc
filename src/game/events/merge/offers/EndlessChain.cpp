/*
 * Turns one saved counter per board into the chain's current cell, and pays, sells, resets and
 * settles cells from it. RowOf maps the counter, which may outgrow the table, to a row;
 * PickCurrent pays that row and moves the counter on by one. Free cells come straight to
 * PickCurrent, while sales go through GrantSale, which is handed WaitsOn to find the board and
 * GrantsOn to pay. Once the chain is closed, GrantUnclaimed pays the free cells left and puts the
 * counter back to 0. Every change of the counter is followed by the generation's own saveCounter.
 */
#include "game/events/merge/offers/EndlessChain.h"

#include "engine/core/Strings.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/offers/ChainGrant.h"
#include "game/events/merge/offers/ChainRules.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/shop/IapMgr.h"

#include <algorithm>
#include <array>

namespace EndlessChain {

Rows Build(const std::vector<EndlessGiftVo>& table, int giftType) {
    Rows rows{.vos = ChainRules::FamilyRows<EndlessGiftVo>(table, giftType)};
    for (int i = 0; i < int(rows.vos.size()); ++i) {
        if (rows.vos[i].IapProduct.empty()) continue;
        // firstIdx is set once, lastIdx at each product row: products in rows 2, 5 and 7 give 2
        // and 7.
        if (rows.firstIdx < 0) rows.firstIdx = i;
        rows.lastIdx = i;
    }
    return rows;
}

int RowOf(const Rows& rows, int position) {
    const int n = int(rows.vos.size());
    if (position < 0) return -1;
    if (position < n) return position;
    if (rows.lastIdx < 0) return -1;
    // The repeated tail has m rows, lastIdx included. With n = 10 and lastIdx = 7, m is 3:
    // position 10 gives k = 1 and row 7, 11 gives row 8, 12 gives remainder 0, taken as 3, and so
    // row 9, and 13 is back at row 7.
    const int m = n - rows.lastIdx;
    const int64_t k = int64_t(position) - n + 1;
    int r = int(k % m);
    if (r == 0) r = m;
    return rows.lastIdx - 1 + r;
}

std::vector<int> FreeCellsFrom(const Rows& rows, int position) {
    std::vector<int> cells;
    for (int i = 0; i < kMaxLeftoverCells; ++i) {
        const int row = RowOf(rows, position + i);
        // The repeated tail starts with a paid row, so a run of free cells ends there at the
        // latest: with ten rows and the last paid one at 7, position 8 gives cells 8 and 9.
        if (row < 0 || !rows.vos[row].IapProduct.empty()) break;
        cells.push_back(position + i);
    }
    return cells;
}

std::string FreeRewardsFrom(const Rows& rows, int position) {
    std::string out;
    for (const int cell : FreeCellsFrom(rows, position)) {
        const EndlessGiftVo& row = rows.vos[RowOf(rows, cell)];
        // A cell adds both separators even when a reward is empty, so the text is empty only when
        // there are no cells.
        out += row.Reward1 + "|" + row.Reward2 + "|";
    }
    return out;
}

namespace {

ActivityData& Record() { return PlayerData::GetActivityData(); }
void SaveRecord() { Record().SaveData(); }

// The first four boards keep the counter in the shared activity record, the last two in their own
// board's record, so a changed counter has to be saved through the same row's saveCounter.
const std::array<Generation, 6> kGenerations{{
    {ActivityType::Merge, ActivityType::EndlessGift, 40, []() -> int& { return Record().MergeEndlessGiftCount; },
     &SaveRecord, false},
    {ActivityType::Merge2, ActivityType::EndlessGift2, 5, []() -> int& { return Record().Merge2EndlessGiftCount; },
     &SaveRecord, false},
    {ActivityType::Merge3, ActivityType::EndlessGift3, 49, []() -> int& { return Record().Merge3EndlessGiftCount; },
     &SaveRecord, false},
    {ActivityType::Merge4, ActivityType::EndlessGift4, 62, []() -> int& { return Record().Merge4EndlessGiftCount; },
     &SaveRecord, false},
    {ActivityType::Merge5, ActivityType::EndlessGift5, 67,
     []() -> int& { return PlayerData::GetMerge5Data().Merge5EndlessGiftCount; },
     [] { PlayerData::GetMerge5Data().SaveData(); }, true},
    {ActivityType::Merge6, ActivityType::EndlessGift6, 70,
     []() -> int& { return PlayerData::GetMerge6Data().Merge6EndlessGiftCount; },
     [] { PlayerData::GetMerge6Data().SaveData(); }, true},
}};

}

const Generation* GenerationOf(ActivityType type) { return ChainRules::GenerationFor(kGenerations, type); }

const Rows& RowsOf(const Generation& g) {
    return ChainRules::RowsFor<Rows>(kGenerations, g, [] {
        const auto table = EndlessGiftCFG::Rows();
        return Build(std::vector<EndlessGiftVo>(table.begin(), table.end()));
    });
}

void Check(const Generation& g) {
    RowsOf(g);
    // On sale while its board has more than seven days left; the switchboard's forcing overrides the seven days.
    ChainRules::Check({.board = g.board,
                       .chain = g.chain,
                       .inWindow = [](int64_t left) { return left > kClosesBeforeBoardEndMs; },
                       .endOf = [](int64_t boardEnd) { return boardEnd - kClosesBeforeBoardEndMs; },
                       .opened =
                           [&g] {
                               // For the boards without this flag, opening leaves the counter as
                               // it stands.
                               if (!g.resetsCounterOnOpen) return;
                               g.counter() = 0;
                               g.saveCounter();
                           }});
}

std::optional<RewardConfigSet> PickCurrent(const Generation& g) {
    const Rows& rows = RowsOf(g);
    const int position = g.counter();
    const int row = RowOf(rows, position);
    if (row < 0 || row >= int(rows.vos.size())) return std::nullopt;
    const EndlessGiftVo& cell = rows.vos[row];
    EventMgr::RuvEvent2("EndlessMerge", "K1", Format("Claim_{0}", position));
    // A free cell the account's other device claimed is claimed here for nothing more.
    const bool free = cell.IapProduct.empty();
    // Claims are noted under the counter's value after the claim, so cell 0 is looked up as 1. The
    // empty set returned here still means that the cell was taken, unlike nullopt, which means
    // there was none.
    if (free && ChainGrant::FreeCellPaid(g.chain, position + 1)) {
        g.counter() = position + 1;
        g.saveCounter();
        return RewardConfigSet();
    }
    RewardConfigSet result = ChainGrant::Cell(cell.Reward1, cell.Reward2, g.coinTag, ChainGrant::CoinLog::EachEntry);
    if (free) ChainGrant::NoteFreeCell(g.chain, position + 1, cell.Reward1, cell.Reward2);
    g.counter() = position + 1;
    g.saveCounter();
    return result;
}

namespace {

// A sale that carries a position must match the counter exactly, so once the chain has moved on,
// the same sale no longer fits, even if the next cell sells the same product.
bool WaitsOn(ActivityType board, std::string_view productName, std::optional<int> position) {
    const Generation* g = GenerationOf(board);
    if (!g || (position && *position != g->counter())) return false;
    const Rows& rows = RowsOf(*g);
    const int row = RowOf(rows, g->counter());
    return row >= 0 && row < int(rows.vos.size()) && rows.vos[row].IapProduct == productName;
}

std::optional<RewardConfigSet> GrantsOn(ActivityType board) { return PickCurrent(*GenerationOf(board)); }

}

SaleFor SaleOfCurrent(const Generation& g) { return {.event = g.board, .stage = g.counter()}; }

bool TakesSale(std::string_view productName, const SaleFor& sale) {
    return ChainGrant::BoardOfSale(productName, sale, &WaitsOn) != ActivityType::None;
}

std::optional<ChainGrant::Sold> GrantSale(std::string_view productName, const SaleFor& sale) {
    return ChainGrant::GrantSale("endless gift chain", productName, sale, &WaitsOn, &GrantsOn);
}

namespace {

// The free cells a closed chain hands out, past its first bought cell: none while it is on sale.
std::vector<int> CellsOwed(const Generation& g) {
    const Rows& rows = RowsOf(g);
    const int position = g.counter();
    // position counts claimed cells, so the first paid cell is bought once position is past
    // firstIdx: with firstIdx 2, a position of 2 still waits on it and 3 does not.
    if (!Record().IsActivityClosed(g.chain) || rows.firstIdx >= position) return {};
    return FreeCellsFrom(rows, position);
}

// Of those, the ones no claim paid: a cell the account's other device claimed in the run, whose copy brought its
// notes, is not handed out again here.
std::string RewardsOfTheUnpaid(const Generation& g, const std::vector<int>& cells) {
    const Rows& rows = RowsOf(g);
    std::string out;
    for (const int cell : cells) {
        if (ChainGrant::FreeCellPaid(g.chain, cell + 1)) continue;
        const EndlessGiftVo& row = rows.vos[RowOf(rows, cell)];
        out += row.Reward1 + "|" + row.Reward2 + "|";
    }
    return out;
}

}

std::string UnclaimedRewardStr(const Generation& g) { return RewardsOfTheUnpaid(g, CellsOwed(g)); }

RewardConfigSet GrantUnclaimed(const Generation& g) {
    const Rows& rows = RowsOf(g);
    // The cells are listed once, before the reset below, because CellsOwed reads the counter.
    const std::vector<int> cells = CellsOwed(g);
    if (cells.empty()) return {};
    const std::string rewards = RewardsOfTheUnpaid(g, cells);
    const RewardConfigSet set = ChainGrant::HandOut(rewards);
    // Each cell handed out is the one a claim would have paid. Those the other device paid leave the chain settled
    // all the same, for nothing more.
    for (const int cell : cells) {
        const EndlessGiftVo& row = rows.vos[RowOf(rows, cell)];
        if (!ChainGrant::FreeCellPaid(g.chain, cell + 1))
            ChainGrant::NoteFreeCell(g.chain, cell + 1, row.Reward1, row.Reward2);
    }
    g.counter() = 0;
    g.saveCounter();
    return set;
}

}

// The initializer runs at program start. The types are listed by hand, so a chain added to
// kGenerations has to be named here too.
[[maybe_unused]] static const bool endlessChainHooksAreListed =
    ChainRules::AddHooksOfEach<&EndlessChain::GenerationOf, &EndlessChain::Check, ActivityType::EndlessGift,
                               ActivityType::EndlessGift2, ActivityType::EndlessGift3, ActivityType::EndlessGift4,
                               ActivityType::EndlessGift5, ActivityType::EndlessGift6>();
