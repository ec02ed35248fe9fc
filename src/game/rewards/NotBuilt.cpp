#include "engine/core/Fault.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"

void RewardU::PickReward(const RewardConfigSet&) { NOT_BUILT(); }
std::string RewardU::GetRewardsIcon(int, int) {
    NOT_BUILT();
    return {};
}
std::string RewardU::GetRewardsIcon2(int, int) {
    NOT_BUILT();
    return {};
}
std::string RewardU::GetMergeRewardsIcon(int, int, ActivityType) {
    NOT_BUILT();
    return {};
}
FIELDS(SingleReward);
void SingleReward::SetData(const RewardConfig&, SingleRewardType, Callback<> callback, float, bool) {
    NOT_BUILT();
    callback();
}
