#include "game/level/specials/PropellerTempConfigSet.h"
#include "game/config/MissionTables.h"

#include "game/config/StoryTables.h"

void PropellerTempConfigSet::ReplaceLanguageConfig() {
    static constexpr std::pair<const char*, const char*> kPropellerAndPlaneIds[] = {
        {"2005014", "2005005"}, {"2005015", "2005002"}, {"2005016", "2005004"},
        {"2005018", "2005012"}, {"2005017", "2025030"}, {"2005019", "2005011"}};

    for (const auto& [propellerId, planeId] : kPropellerAndPlaneIds) {
        const LanguageVo* propeller = LanguageCFG::getVo(propellerId);
        LanguageVo* plane = LanguageCFG::getVo(planeId);
        if (propeller && plane) plane->Content = propeller->Content;
    }
}

void PropellerTempConfigSet::ReplaceConfig() {
    constexpr int kPlaneMission = 204;
    constexpr int kPlaneTask = 7;
    if (MissionVo* mission = MissionCFG::getVo(kPlaneMission)) mission->MissionIcon = kMissionIcon;
    if (NewFriendTaskVo* task = NewFriendTaskCFG::getVo(kPlaneTask)) task->Icon = kTaskIcon;
    ReplaceLanguageConfig();
}
