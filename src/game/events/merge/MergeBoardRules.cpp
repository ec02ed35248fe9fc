/*
 * Applies a rewarding merge or a second tap to the board and returns what happened for the caller
 * to show. OpenBox and Collect share TakeOff and differ in how they read the reward string and in
 * the coin log.
 */
#include "game/events/merge/MergeBoardRules.h"

#include "game/core/EventMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/rewards/RewardU.h"

#include <string>

namespace MergeRules {

namespace {

Taken TakeOff(MergeCore::Board& board, int grid, RewardConfigSet granted) {
    RewardU::PickReward(granted);
    board.Clear(grid);
    // Pruned after the clear, so the holder lists are checked against a board without this item.
    return {.granted = std::move(granted), .pruned = board.PruneStoredHolders()};
}

}

MergeCore::RewardPlan PayMerge(MergeCore::Board& board, int target, int made, std::string_view reward, int bubbleMax,
                               int& released, DateTime nowUtc, MergeCore::RandomSource& random,
                               std::string_view analytics, const std::function<void(int id)>& found) {
    // The caller's released counter goes through by reference, so any change to it reaches the
    // caller.
    MergeCore::RewardPlan plan =
        MergeCore::RewardMerge(board, target, made, reward, bubbleMax, released, nowUtc, random);
    for (const auto& [cell, id] : plan.spilled) found(id);
    // The log carries the item the merge made, not what the bubble holds.
    if (plan.bubbleCell) EventMgr::RuvEvent2(analytics, "Bubble", std::to_string(made));
    return plan;
}

Taken OpenBox(MergeCore::Board& board, int grid, std::string_view reward) {
    return TakeOff(board, grid, MergeU::GetMergeBoxRewardConfigSet(reward));
}

Taken Collect(MergeCore::Board& board, int grid, std::string_view reward, ActivityType event) {
    Taken taken = TakeOff(board, grid, RewardConfigSet::ParseStr(reward));
    taken.coins = RewardU::PeekReward_TotalCoin(taken.granted);
    // Event 7 with 30 coins logs "7_30"; a reward without coins logs nothing.
    if (taken.coins > 0)
        EventMgr::RuvEvent("Coin_Acquire", "K3", std::to_string(int(event)) + "_" + std::to_string(taken.coins));
    return taken;
}

}
