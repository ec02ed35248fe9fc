// Boxes on a board whose items drop from boxes: which empty cell a drop takes, which level it gives and how many
// boxes it spends under the x1, x2 and x4 multiplier, and the multiplier button's cycle and unlock.
#pragma once

#include "game/events/merge/core/MergeRewards.h"

namespace MergeCore {

// The multiplier as saved: below 0 locked with its tutorial to come, 0 locked without, 1 x1, 2 x2, 3 x4.
inline constexpr int kMultipleX1 = 1;
inline constexpr int kMultipleX2 = 2;
inline constexpr int kMultipleX4 = 3;

struct BoxDrop {
    int level = 1;    // the main item that drops (its id)
    int spent = 1;    // boxes it costs
    int multiple = 0; // the multiplier afterwards: lowered to what the boxes paid for
};

// The drop for the highest level shown so far, the saved multiplier and the boxes held before the drop, from one roll
// of 0 to 99. Until level 5 is shown the multiplier does not count; at level 2 the odds are 80 to 20.
BoxDrop DrawBoxDrop(const DropOdds& odds, int showLevel, int multiple, int boxes, int roll);
BoxDrop DrawBoxDrop(const DropOdds& odds, int showLevel, int multiple, int boxes, RandomSource& random);

// The cell a box drop takes: drawn from the empty cells (covered ones too); during the first tutorial a fixed place
// of that list when the list is long enough. None when no cell is empty. `guideEnds` tells that the tutorial could
// not place its drop and must close.
struct DropCell {
    int cell = -1;
    bool guideEnds = false;
};
DropCell PickDropCell(const Board& board, bool guideRunning, RandomSource& random);

// The button's next value: x1, then x2 and x4 while two boxes are held, then back to x1. A locked value becomes x1.
int NextMultiple(int multiple, int boxes);
// Whether the multiplier unlocks: level 5 shown, 30 boxes, and on a board with covers more than 14 cells free of them.
bool CanUnlockMultiple(const Board& board, int showLevel, int boxes);

}
