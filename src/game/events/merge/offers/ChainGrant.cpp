/*
 * Pays out chain cells and finds which board's chain a completed sale belongs to. Cell grants one
 * cell's rewards, and HandOut grants a joined string of them. NoteFreeCell and FreeCellPaid write
 * and read the same record, keyed by chain, run end and place. GrantSale asks BoardOfSale for the
 * board, then lets the chain's own `grant` pay that board's cell.
 */
#include "game/events/merge/offers/ChainGrant.h"

#include "engine/core/Format.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/kinds/ItemId.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/shop/IapMgr.h"

#include <algorithm>
#include <utility>
#include <vector>

RewardConfigSet ChainGrant::Cell(const std::string& reward1, const std::string& reward2, int coinTag, CoinLog log) {
    RewardConfigSet result;
    bool granted = false;
    // Each reward is parsed, granted and logged separately, and an empty one is skipped. For coin
    // entries of 100 and 50 in one reward with tag 3, EachEntry logs "3_100" and "3_50", while
    // RewardTotal logs a single "3_150", or nothing when the total is 0.
    for (const std::string* reward : {&reward1, &reward2}) {
        if (reward->empty()) continue;
        granted = true;
        const RewardConfigSet set = RewardConfigSet::ParseStr(*reward);
        result.MeregeRewardConfigSet(set);
        RewardU::PickReward(set);
        if (log == CoinLog::EachEntry) {
            for (const RewardConfig& entry : set.rewardConfigList)
                if (entry.itemId == int(ItemId::GoldCoin))
                    EventMgr::RuvEvent2("Coin_Acquire", "K3", Format("{0}_{1}", coinTag, entry.rewardCount));
        } else if (const int coins = RewardU::PeekReward_TotalCoin(set); coins > 0) {
            EventMgr::RuvEvent("Coin_Acquire", "K3", Format("{0}_{1}", coinTag, coins));
        }
    }
    // The notices and the save come once, after both rewards, so the save holds the whole cell.
    // With both rewards empty, neither happens.
    if (granted) {
        ObserverMgr::notifyObserver("Coin_ShowChange");
        ObserverMgr::notifyObserver("Life_ShowReward");
        PlayerData::SaveCoinAndItem();
    }
    // Runs after the granting, so it shapes only the answer given to the caller, not what the
    // player received.
    result.MergeDuplicate(false);
    return result;
}

RewardConfigSet ChainGrant::HandOut(const std::string& rewards) {
    if (rewards.empty()) return {};
    RewardConfigSet set = RewardConfigSet::ParseStr(rewards);
    // Here the merge comes before the grant, so the set returned is exactly the set granted.
    // Unlike Cell, this sends no notice and makes no save call of its own.
    set.MergeDuplicate(true);
    RewardU::PickReward(set);
    return set;
}

void ChainGrant::NoteFreeCell(ActivityType chain, int place, const std::string& reward1, const std::string& reward2,
                              int64_t end) {
    // The bar is added only between two filled rewards: A and B give "A|B", A alone gives "A", and
    // two empty ones give an empty string.
    const std::string rewards = reward1.empty() || reward2.empty() ? reward1 + reward2 : reward1 + "|" + reward2;
    PlayerData::NoteRowPaid(chain, rewards, place,
                            end > 0 ? end : PlayerData::GetActivityData().GetActivityInfo(chain).EndTime);
}

bool ChainGrant::FreeCellPaid(ActivityType chain, int place, int64_t end) {
    // Uses the same fallback as NoteFreeCell, so both must be given the same `end` to meet on one
    // record. If the chain's record has no end either, the answer is false.
    if (end < 1) end = PlayerData::GetActivityData().GetActivityInfo(chain).EndTime;
    const std::vector<int> paid = PlayerData::GetSettledRuns().RowsPaid(int(chain), end);
    return end >= 1 && std::ranges::find(paid, place) != paid.end();
}

ActivityType ChainGrant::BoardOfSale(std::string_view productName, const SaleFor& sale, Waits waits) {
    // The board that sold the cell takes it though its run has ended since; once it has closed, its boxes have nowhere
    // to go, and the sale is not delivered; nor when it has opened again, whose new chain is not the one that sold.
    if (sale.event != ActivityType::None)
        return IapMgr::SaleRunGoesOn(sale) && waits(sale.event, productName, sale.stage) ? sale.event
                                                                                         : ActivityType::None;
    // With no step to compare, the first match in this order wins, so reordering the list changes
    // who receives such a sale.
    for (const ActivityType board : {ActivityType::Merge, ActivityType::Merge2, ActivityType::Merge3,
                                     ActivityType::Merge4, ActivityType::Merge5, ActivityType::Merge6})
        if (!PlayerData::GetActivityData().IsActivityClosed(board) && waits(board, productName, std::nullopt))
            return board;
    return ActivityType::None;
}

std::optional<ChainGrant::Sold> ChainGrant::GrantSale(std::string_view chainName, std::string_view productName,
                                                      const SaleFor& sale, Waits waits,
                                                      std::optional<RewardConfigSet> (*grant)(ActivityType board)) {
    const ActivityType board = BoardOfSale(productName, sale, waits);
    if (board != ActivityType::None) {
        // A `grant` that answers nothing ends in the same log line as a sale without a board; no
        // other board is tried.
        if (std::optional<RewardConfigSet> rewards = grant(board)) return Sold{board, std::move(*rewards)};
    }
    DebugEx::LogErrorFormat("no {0} is on a cell of {1}", std::string(chainName), std::string(productName));
    return std::nullopt;
}
