#include "game/config/PlayerTables.h"
#include "game/events/card/CardMgr.h"

std::optional<RewardConfig> CardMgr::GetReplaceRewardConfig(int level) {
    if (level < 1) return std::nullopt;
    if (_replaceRewardConfigs.empty()) {
        _replaceRewardConfigs =
            RewardConfigSet::ParseStr(ParameterCFG::Text("CardPackReplaceRewards")).rewardConfigList;
    }
    // Without the setting a hidden pack has nothing to become.
    if (_replaceRewardConfigs.empty()) return std::nullopt;
    return _replaceRewardConfigs.at(level <= std::ssize(_replaceRewardConfigs) ? level - 1 : 0);
}
