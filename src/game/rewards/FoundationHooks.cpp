// What rewards answer the foundation (game/core/FeatureHooks.h).
#include "game/config/RewardConfig.h"
#include "game/core/FeatureHooks.h"
#include "game/rewards/RewardU.h"

// Duplicates are merged before the payout, so that repeated entries reach PickReward as one.
HOOK_SET(SaveHooks::payRewards, [](const std::string& rewards) {
    RewardConfigSet set = RewardConfigSet::ParseStr(rewards);
    set.MergeDuplicate();
    RewardU::PickReward(set);
});
