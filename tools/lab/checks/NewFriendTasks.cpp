// Every task of the new player's list has an icon in the task atlas and its two texts: the list and the level
// windows draw them for each row, and a missing picture would stop the window on its first cell.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "game/config/MissionTables.h"
#include "game/events/ActivityType.h"
#include "game/resources/ResU.h"

namespace {

constexpr int kBigRewardRow = 6;
constexpr std::string_view kTaskAtlas = "NewFriendTask";

}

CONTENT_CHECK(NewFriendTaskIcons) {
    for (const NewFriendTaskVo& task : NewFriendTaskCFG::Rows()) {
        if (task.TaskType == kBigRewardRow) continue;
        const std::string user = Format("the new player's task {0}", task.Id);
        if (task.Icon.empty()) {
            Fault("{0} has no icon", user);
            continue;
        }
        // A task to reach the merge event shows its icon by the event's look: the plain one or the themed one.
        const bool byTheme = task.TaskType == 4 && task.TargetNum == int(ActivityType::Merge);
        for (const std::string& icon : byTheme ? std::vector{task.Icon + "1", task.Icon + "2"} : std::vector{task.Icon})
            ContentCheck::ExpectAsset(ResU::GetLoadSpriteFromAtlasPath(kTaskAtlas, icon), user);
        ContentCheck::ExpectText(task.LanguageId, user);
        ContentCheck::ExpectText(task.LanguageId2, user);
    }
}
