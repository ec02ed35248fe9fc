// Grants rewards, and names their texts and pictures.
#pragma once

#include "game/events/ActivityType.h"
#include "game/rewards/RewardConfig.h"

namespace RewardU {

inline constexpr int kProfileItemsPerType = 1000;
constexpr ProfileItemType GetProfileItemType(int itemId) { return ProfileItemType{itemId / kProfileItemsPerType}; }
constexpr int GetProfileItemResId(int itemId) { return itemId % kProfileItemsPerType; }

void PickReward(const RewardConfigSet& rewards);

// The names of an item's icons; ResU makes paths of them.
std::string GetRewardsIcon(int itemId, int itemTime);
std::string GetRewardsIcon2(int itemId, int itemTime);
std::string GetMergeRewardsIcon(int itemId, int itemTime, ActivityType activityType);

}
