#include "engine/core/Fault.h"
#include "game/config/PlayerTables.h"
#include "game/events/card/CardMgr.h"

std::optional<RewardConfig> CardMgr::GetReplaceRewardConfig(int level) {
    // A pack in the setting itself would ask for the setting again, without end: it is left out.
    if (level < 1 || _isReadingReplacements) return std::nullopt;
    if (_replaceRewardConfigs.empty()) {
        _isReadingReplacements = true;
        const ScopeExit doneReading([this] { _isReadingReplacements = false; });
        _replaceRewardConfigs =
            RewardConfigSet::ParseStr(ParameterCFG::Text("CardPackReplaceRewards")).rewardConfigList;
    }
    // Without the setting a hidden pack has nothing to become.
    if (_replaceRewardConfigs.empty()) return std::nullopt;
    return _replaceRewardConfigs.at(level <= std::ssize(_replaceRewardConfigs) ? level - 1 : 0);
}
