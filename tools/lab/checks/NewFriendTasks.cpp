// Every task of the new player's list has an icon in the task atlas and its two texts: the list and the level
// windows draw them for each row, and a missing picture would stop the window on its first cell.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "game/config/MissionTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/new_friend/NewFriendTaskAlert.h"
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

// The level windows' panel gives a task of type 3 to 5 its short text as it stands: that text must name the task's
// level itself, the one that its progress counts to, or the panel says of no task what it asks.
CONTENT_CHECK(NewFriendTaskShortTexts) {
    for (const NewFriendTaskVo& task : NewFriendTaskCFG::Rows()) {
        if (task.TaskType < 3 || task.TaskType > 5) continue;
        const std::string text = LanguageMgr::GetText(task.LanguageId2);
        const std::string level = std::to_string(NewFriendTaskU::ProgressOf(task).target);
        if (text.find(level) == std::string::npos || text.find("{0}") != std::string::npos)
            Fault("the new player's task {0}: its short text \"{1}\" does not name its level, {2}", task.Id, text,
                  level);
    }
}
