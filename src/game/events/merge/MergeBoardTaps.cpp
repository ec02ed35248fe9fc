/*
 * Grants what a tapped item holds and empties its cell, with OpenBox and Collect each reading the
 * reward string in their own way before TakeOff does the shared work.
 */
#include "game/events/merge/MergeBoardTaps.h"

#include "game/core/EventMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/rewards/RewardU.h"

#include <string>

namespace MergeTaps {

namespace {

Taken TakeOff(MergeCore::Board& board, int grid, RewardConfigSet granted) {
    RewardU::PickReward(granted);
    board.Clear(grid);
    return {.granted = std::move(granted), .pruned = board.PruneStoredHolders()};
}

}

Taken OpenBox(MergeCore::Board& board, int grid, std::string_view reward) {
    return TakeOff(board, grid, MergeU::GetMergeBoxRewardConfigSet(reward));
}

Taken Collect(MergeCore::Board& board, int grid, std::string_view reward, ActivityType event) {
    Taken taken = TakeOff(board, grid, RewardConfigSet::ParseStr(reward));
    // TakeOff has already granted these coins; they are only counted here, for the log and the
    // caller.
    taken.coins = RewardU::PeekReward_TotalCoin(taken.granted);
    if (taken.coins > 0)
        EventMgr::RuvEvent("Coin_Acquire", "K3", std::to_string(int(event)) + "_" + std::to_string(taken.coins));
    return taken;
}

}
