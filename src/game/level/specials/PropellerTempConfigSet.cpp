#include "game/level/specials/PropellerTempConfigSet.h"

#include "game/config/MissionTables.h"
#include "game/config/StoryTables.h"
#include "game/core/kinds/ActivityType.h"

void PropellerTempConfigSet::ReplaceLanguageConfig() {
    for (const auto& [propellerId, planeId] : kTwinTexts) {
        const LanguageVo* propeller = LanguageCFG::getVo(std::string(propellerId));
        LanguageVo* plane = LanguageCFG::getVo(std::string(planeId));
        if (propeller && plane) plane->Content = propeller->Content;
    }
}

// What asks for planes is what the plane's collect event feeds: a mission of that event, and a task that sends the
// player to its opening level. The rows are found by what they ask, not by their ids, which the tables may give to
// any task.
void PropellerTempConfigSet::ReplaceConfig() {
    constexpr int kPlanes = int(ActivityType::CollectPlane);
    constexpr int kReachAnEventsLevel = 4;
    for (MissionVo& mission : MissionCFG::Rows())
        if (mission.ActivityId == kPlanes) mission.MissionIcon = kMissionIcon;
    for (NewFriendTaskVo& task : NewFriendTaskCFG::Rows())
        if (task.TaskType == kReachAnEventsLevel && task.TargetNum == kPlanes) task.Icon = kTaskIcon;
    ReplaceLanguageConfig();
}
