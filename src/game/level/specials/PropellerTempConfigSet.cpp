#include "game/level/specials/PropellerTempConfigSet.h"
#include "game/config/MissionTables.h"

#include "game/config/StoryTables.h"

void PropellerTempConfigSet::ReplaceLanguageConfig() {
    for (const auto& [propellerId, planeId] : kTwinTexts) {
        const LanguageVo* propeller = LanguageCFG::getVo(std::string(propellerId));
        LanguageVo* plane = LanguageCFG::getVo(std::string(planeId));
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
