// What the farm, the door board and the digging board decide alike beyond the core: a rewarding merge's pay, and the
// second tap on a box or a coin, whose rewards are granted as the item leaves its cell so that the board saves both
// in the same frame.
#pragma once

#include "engine/core/DateTime.h"
#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/merge/core/MergeRewards.h"

#include <functional>
#include <string_view>

namespace MergeRules {

struct Taken {
    RewardConfigSet granted;
    int coins = 0;       // in a collected coin or prize
    bool pruned = false; // the holder lists changed with the cell: the board saves its stored items too
};

// A rewarding merge that made `made` onto `target`: its spill and bubble (`MergeCore::RewardMerge`), each item spilled
// `found` by the board's handbook, and a released bubble logged on the board's analytics event.
MergeCore::RewardPlan PayMerge(MergeCore::Board& board, int target, int made, std::string_view reward, int bubbleMax,
                               int& released, DateTime nowUtc, MergeCore::RandomSource& random,
                               std::string_view analytics, const std::function<void(int id)>& found);

// A box: its rewards drawn as a box's reward string lists them.
Taken OpenBox(MergeCore::Board& board, int grid, std::string_view reward);
// A coin or a prize: its row's reward, the coins in it logged as acquired on the board's event.
Taken Collect(MergeCore::Board& board, int grid, std::string_view reward, ActivityType event);

}
