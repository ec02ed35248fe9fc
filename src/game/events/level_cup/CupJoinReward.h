// The join reward a cup keeps for the player until its first cups have been shown at home.
#pragma once

#include "game/core/kinds/ActivityType.h"

namespace CupJoinReward {

// Pays the join reward that the cup (LevelCup or LevelCup2) keeps, once for the account: true when it paid here, false
// when none is kept or the account's other device was paid for it (then it is let go of).
bool Pay(ActivityType type);

}
