#include "engine/core/Fault.h"
#include "game/rewards/RewardU.h"

void RewardU::PickReward(const RewardConfigSet&) { NOT_BUILT(); }
