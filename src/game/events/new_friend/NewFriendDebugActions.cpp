// The console's reset of the new player's tasks: the event is closed and forgets its pop-ups and openings, then
// its check may open it again with every task unclaimed, and the home screen redraws its button.
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/events/new_friend/NewFriendTaskAlert.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

void DebugInterface::NewFriend_ResetTask() {
    constexpr ActivityType kTasks = ActivityType::NewFriendTask;
    ActivityData& data = PlayerData::GetActivityData();
    ActivityInfo info = data.GetActivityInfo(kTasks);
    info.Id = int(kTasks);
    info.State = ActivityInfo::kClosed;
    info.PopupTotalTimes = 0;
    info.OpenTimes = 0;
    info.HasShowUI = 0;
    data.activityInfos[int(kTasks)] = info;
    data.SaveData();
    NewFriendTaskU::ForgetTasksPaid();
    ActivityMgr::CheckNewFriendTaskActivity();
    const Ref<UIMgr> windows = UIMgr::Instance();
    if (const Ref<MainSceneUI> home = windows ? windows->GetAlert<MainSceneUI>(MainSceneUI::kKey) : nullptr)
        home->UpdateNewFriendTaskActivity(true);
}
