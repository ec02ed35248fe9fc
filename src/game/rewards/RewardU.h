// Grants rewards, and names their texts and pictures.
#pragma once

#include "game/rewards/RewardConfig.h"

namespace RewardU {

inline constexpr int kProfileItemsPerType = 1000;
constexpr ProfileItemType GetProfileItemType(int itemId) { return ProfileItemType{itemId / kProfileItemsPerType}; }
constexpr int GetProfileItemResId(int itemId) { return itemId % kProfileItemsPerType; }

void PickReward(const RewardConfigSet& rewards);

}
