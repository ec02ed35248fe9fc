/*
 * Translates between reward types and merge events through one table searched in both directions,
 * so a row added there serves both lookups. Each value stands in one row, so the first match is
 * the only one; a value without a row gives None or Normal.
 */
#include "game/events/merge/MergeU.h"
#include "game/rewards/SingleReward.h"

namespace {

constexpr std::pair<SingleRewardType, ActivityType> kLooks[] = {
    {SingleRewardType::Merge, ActivityType::Merge},   {SingleRewardType::Merge2, ActivityType::Merge2},
    {SingleRewardType::Merge3, ActivityType::Merge3}, {SingleRewardType::Merge4, ActivityType::Merge4},
    {SingleRewardType::Merge5, ActivityType::Merge5}, {SingleRewardType::Merge6, ActivityType::Merge6},
};

}

ActivityType MergeU::GetMergeTypeBySingleRewardType(SingleRewardType type) {
    for (const auto& [look, event] : kLooks)
        if (look == type) return event;
    return ActivityType::None;
}

SingleRewardType MergeU::GetSingleRewardTypeByMergeType(ActivityType type) {
    for (const auto& [look, event] : kLooks)
        if (event == type) return look;
    return SingleRewardType::Normal;
}
