/*
 * Keeps each merge board's place in its gift chain as a single saved step number and turns that
 * step into rewards. Every entry point takes a row of kGenerations, which knows where the board's
 * step lives and how to save it. Claims and completed sales both end in PickCurrent, which grants
 * one cell and then moves the step; GrantLeftover does the same for a run of free cells. Check
 * sets the step to 1 when a chain opens. The row helpers at the top touch no saved state, so they
 * can be reasoned about from the table alone.
 */
#include "game/events/merge/offers/VerticalChain.h"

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

namespace VerticalChain {

Rows Build(const std::vector<EndlessNormalVo>& table, int giftType) {
    Rows rows{.vos = ChainRules::FamilyRows<EndlessNormalVo>(table, giftType)};
    // Steps count from 1, so a first paid cell at index 3 gives firstPaidStep 4.
    for (int i = 0; i < int(rows.vos.size()); ++i)
        if (!rows.vos[i].IapProduct.empty()) {
            rows.firstPaidStep = i + 1;
            break;
        }
    return rows;
}

const EndlessNormalVo* RowAt(const Rows& rows, int step) {
    if (step < 1 || step > int(rows.vos.size())) return nullptr;
    return &rows.vos[step - 1];
}

int FreeRunEnd(const Rows& rows, int step) {
    int result = -1;
    for (int i = 0; i < int(rows.vos.size()); ++i) {
        const int order = i + 1;
        // Paid cells before the step are passed over. With cells free, paid, free, free, paid,
        // step 3 gives 4, while step 2 stops on its own paid cell and gives 1, less than the step.
        if (order >= step && !rows.vos[i].IapProduct.empty()) break;
        result = order;
    }
    return result;
}

bool FreeCellWaiting(const Rows& rows, int step, bool needCheckPay) {
    const int end = FreeRunEnd(rows, step);
    // Without a paid cell firstPaidStep is -1, which no run end is below, so the check lets such a
    // chain through.
    if (needCheckPay && end < rows.firstPaidStep) return false;
    return end >= step;
}

std::optional<int> StepAfter(const EndlessNormalVo& cell) {
    // The "next" column wins even for a paid cell; only -1 there makes the cell the last one.
    if (cell.NextOrder != -1) return cell.NextOrder;
    if (cell.IapProduct.empty()) return kNoStep;
    return std::nullopt;
}

Walk WalkFree(const Rows& rows, int step) {
    Walk walk{.stopStep = step};
    const int n = int(rows.vos.size());
    // A finished chain (-1) or a step past the table leaves the walk empty, with stopStep as
    // given.
    if (step < 1 || step > n) return walk;
    for (int c = 0;; ++c) {
        const EndlessNormalVo& cell = rows.vos[walk.stopStep - 1];
        if (!cell.IapProduct.empty()) break;
        // Each cell adds two bars even if its rewards are blank, so the text is empty only when no
        // cell was walked.
        walk.rewards += cell.Reward1 + "|" + cell.Reward2 + "|";
        walk.steps.push_back(walk.stopStep);
        walk.stopStep = cell.NextOrder;
        // The step has already moved on when this is tested, so a next step of -1 never reaches
        // the row lookup above. The count also ends a walk whose free cells link back to each
        // other: after the tenth cell c is 9.
        if (walk.stopStep > n || walk.stopStep < 1 || c == kMaxLeftoverCells - 1) break;
    }
    return walk;
}

namespace {

ActivityData& Record() { return PlayerData::GetActivityData(); }
void SaveRecord() { Record().SaveData(); }

// The step getters spell out int& because a lambda would otherwise return a copy, and callers
// assign through the result. Boards 5 and 6 keep the step in their own data, so each getter must
// stay paired with the save function of the same record.
const std::array<Generation, 6> kGenerations{{
    {ActivityType::Merge, ActivityType::VerticalEndlessGift, ActivityType::EndlessGift, 41,
     []() -> int& { return Record().VerticalEndlessGiftStep; }, &SaveRecord, false},
    {ActivityType::Merge2, ActivityType::VerticalEndlessGift2, ActivityType::EndlessGift2, 36,
     []() -> int& { return Record().Vertical2EndlessGiftStep; }, &SaveRecord, true},
    {ActivityType::Merge3, ActivityType::VerticalEndlessGift3, ActivityType::EndlessGift3, 50,
     []() -> int& { return Record().Vertical3EndlessGiftStep; }, &SaveRecord, true},
    {ActivityType::Merge4, ActivityType::VerticalEndlessGift4, ActivityType::EndlessGift4, 63,
     []() -> int& { return Record().Vertical4EndlessGiftStep; }, &SaveRecord, true},
    {ActivityType::Merge5, ActivityType::VerticalEndlessGift5, ActivityType::EndlessGift5, 68,
     []() -> int& { return PlayerData::GetMerge5Data().Vertical5EndlessGiftStep; },
     [] { PlayerData::GetMerge5Data().SaveData(); }, true},
    {ActivityType::Merge6, ActivityType::VerticalEndlessGift6, ActivityType::EndlessGift6, 71,
     []() -> int& { return PlayerData::GetMerge6Data().Vertical6EndlessGiftStep; },
     [] { PlayerData::GetMerge6Data().SaveData(); }, true},
}};

void SendClaimEvent(int step) { EventMgr::RuvEvent2("EndlessThree", "K1", Format("Claim_{0}", step)); }

}

const Generation* GenerationOf(ActivityType type) { return ChainRules::GenerationFor(kGenerations, type); }

const Rows& RowsOf(const Generation& g) {
    return ChainRules::RowsFor<Rows>(kGenerations, g, [] {
        // No gift type is passed, so all six boards use the rows of type 1 and differ in their
        // step, not in their cells.
        const auto table = EndlessNormalCFG::Rows();
        return Build(std::vector<EndlessNormalVo>(table.begin(), table.end()));
    });
}

void Check(const Generation& g) {
    RowsOf(g);
    // On sale in its board's last seven days once the endless chain is closed, to the board's own end; the
    // switchboard's forcing overrides the seven days and the endless chain.
    ChainRules::Check(
        {.board = g.board,
         .chain = g.chain,
         .inWindow =
             [&g](int64_t left) { return Record().IsActivityClosed(g.endless) && left <= kOpensBeforeBoardEndMs; },
         .endOf = [](int64_t boardEnd) { return boardEnd; },
         .opened =
             [&g] {
                 g.step() = 1;
                 // Only boards 5 and 6 save here, as their step lies outside the record that
                 // SaveRecord writes. For the other four the new step is set but not saved at this
                 // point.
                 if (g.saveStep != &SaveRecord) g.saveStep();
             }});
}

std::optional<RewardConfigSet> PickCurrent(const Generation& g) {
    // Boards with eventFirst send the event even when the step has no cell; the first board sends
    // it only once a cell is found.
    if (g.eventFirst) SendClaimEvent(g.step());
    const Rows& rows = RowsOf(g);
    const int step = g.step();
    const EndlessNormalVo* cell = RowAt(rows, step);
    if (!cell) return std::nullopt;
    if (!g.eventFirst) SendClaimEvent(step);
    // A free cell the account's other device claimed is claimed here for nothing more.
    const bool paidElsewhere = cell->IapProduct.empty() && ChainGrant::FreeCellPaid(g.chain, step);
    // An empty set is still a value: it tells the caller that the cell was claimed, unlike
    // nullopt, which means there was no cell.
    RewardConfigSet result =
        paidElsewhere ? RewardConfigSet()
                      : ChainGrant::Cell(cell->Reward1, cell->Reward2, g.coinTag, ChainGrant::CoinLog::RewardTotal);
    if (cell->IapProduct.empty() && !paidElsewhere)
        ChainGrant::NoteFreeCell(g.chain, step, cell->Reward1, cell->Reward2);
    // For a paid last cell this is skipped: the step stays, nothing is saved here and the same
    // product can be sold again.
    if (const std::optional<int> next = StepAfter(*cell)) {
        g.step() = *next;
        g.saveStep();
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(g.board));
    }
    return result;
}

namespace {

bool WaitsOn(ActivityType board, std::string_view productName, std::optional<int> step) {
    const Generation* g = GenerationOf(board);
    // GenerationOf also accepts a chain's type, so the board is compared again. A sale made at
    // step 4 is refused once the chain stands at 6; a sale without a step is matched by product
    // alone.
    if (!g || g->board != board || (step && *step != g->step())) return false;
    const EndlessNormalVo* cell = RowAt(RowsOf(*g), g->step());
    return cell && cell->IapProduct == productName;
}

// Needs a board that GenerationOf knows; WaitsOn turns down the others.
std::optional<RewardConfigSet> GrantsOn(ActivityType board) { return PickCurrent(*GenerationOf(board)); }

}

// The step recorded here is the one WaitsOn later compares with the chain's own.
SaleFor SaleOfCurrent(const Generation& g) { return {.event = g.board, .stage = g.step()}; }

bool TakesSale(std::string_view productName, const SaleFor& sale) {
    return ChainGrant::BoardOfSale(productName, sale, &WaitsOn) != ActivityType::None;
}

std::optional<ChainGrant::Sold> GrantSale(std::string_view productName, const SaleFor& sale) {
    return ChainGrant::GrantSale("vertical gift chain", productName, sale, &WaitsOn, &GrantsOn);
}

RewardConfigSet GrantLeftover(const Generation& g) {
    const Rows& rows = RowsOf(g);
    if (!FreeCellWaiting(rows, g.step(), true)) return {};
    const Walk walk = WalkFree(rows, g.step());
    // A finished chain without paid cells passes the check above with step -1, and stops here
    // because its walk is empty.
    if (walk.rewards.empty()) return {};
    // Each cell handed out is the one a claim would have paid. The chain ends with its board, so a board that has
    // closed, and took the chain's end with it, hands them out in the run its leftovers were noted in. A cell the
    // account's other device claimed in the run, whose copy brought its notes, is not handed out again here; the step
    // moves past it all the same.
    const int64_t chainEnd = Record().GetActivityInfo(g.chain).EndTime;
    const int64_t end = chainEnd > 0 ? chainEnd : MergeGen::LeftoversOf(g.board).end;
    std::vector<int> unpaid;
    std::string rewards;
    // Rewards are gathered anew because walk.rewards also holds cells claimed elsewhere. If the
    // walk took steps 3 and 4 and stopped at 5, and 3 was claimed on the other device, only 4 is
    // paid, yet the step becomes 5.
    for (const int step : walk.steps) {
        if (ChainGrant::FreeCellPaid(g.chain, step, end)) continue;
        const EndlessNormalVo& cell = rows.vos[size_t(step - 1)];
        unpaid.push_back(step);
        rewards += cell.Reward1 + "|" + cell.Reward2 + "|";
    }
    const RewardConfigSet set = ChainGrant::HandOut(rewards);
    for (const int step : unpaid) {
        const EndlessNormalVo& cell = rows.vos[size_t(step - 1)];
        // Noted under the same end that FreeCellPaid was asked about, so both refer to one run of
        // the chain.
        ChainGrant::NoteFreeCell(g.chain, step, cell.Reward1, cell.Reward2, end);
    }
    // This is what keeps a second call from paying twice: at a paid stop no free cell waits any
    // more. After a full ten cells, the rest wait for the next call.
    g.step() = walk.stopStep;
    g.saveStep();
    return set;
}

}

// The value itself is not used; its initialiser registers the hooks at program start. A chain type
// needs its place in this list as well as its row in kGenerations.
[[maybe_unused]] static const bool verticalChainHooksAreListed =
    ChainRules::AddHooksOfEach<&VerticalChain::GenerationOf, &VerticalChain::Check, ActivityType::VerticalEndlessGift,
                               ActivityType::VerticalEndlessGift2, ActivityType::VerticalEndlessGift3,
                               ActivityType::VerticalEndlessGift4, ActivityType::VerticalEndlessGift5,
                               ActivityType::VerticalEndlessGift6>();
