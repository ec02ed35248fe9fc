// The second tap on a box or a coin, as the farm, the door board and the digging board take it: the rewards granted
// and the item taken off its cell in one step, so that the board saves both in the same frame.
#pragma once

#include "game/events/ActivityType.h"
#include "game/rewards/RewardConfig.h"

#include <string_view>

namespace MergeCore {
class Board;
}

namespace MergeTaps {

struct Taken {
    RewardConfigSet granted;
    int coins = 0;       // in a collected coin or prize
    bool pruned = false; // the holder lists changed with the cell: the board saves its stored items too
};

// A box: its rewards drawn as a box's reward string lists them.
Taken OpenBox(MergeCore::Board& board, int grid, std::string_view reward);
// A coin or a prize: its row's reward, the coins in it logged as acquired on the board's event.
Taken Collect(MergeCore::Board& board, int grid, std::string_view reward, ActivityType event);

}
