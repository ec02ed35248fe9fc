// The 24-hour rescue's windows and the new player's task list, as a player at level 16 meets them.
#include "lab/Gallery.h"

#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/new_friend/NewFriendTaskAlert.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/events/rescue24/Rescue24Windows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kRescue = ActivityType::Rescue24;

// The run that level 16 opened, with its guide seen and `paws` collected.
void HomeWithRescue(Driver& driver, int paws) {
    driver.LaunchToHome(16);
    PlayerData::CompleteConfigGuide(Rescue24Alert::kGuide);
    driver.WaitUntil("the rescue's content", [] {
        return PlayerData::GetActivityData().GetActivityInfo(kRescue).State == 1 &&
               GameMgr::IsActivityDownloaded(kRescue);
    });
    ActivityMgr::AddRescue24Items(paws);
}

void OpenRescue(Driver& driver, std::string_view name) {
    Rescue24U::OpenWindow(1);
    driver.WaitForWindow(name);
    driver.Wait(2.5f);
}

}

// The yard on fire, the first rows reached, the finger on the extinguisher.
SCREEN(Rescue24Window) {
    HomeWithRescue(driver, 10);
    OpenRescue(driver, "Rescue24Alert");
}

// The time ran out before the last row: eight more hours, free.
SCREEN(Rescue24Continue) {
    HomeWithRescue(driver, 20);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    Rescue24ContinueAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(Rescue24ContinueAlert::kKey, {.queue = queue});
    driver.WaitForWindow("Rescue24ContinueAlert");
    driver.Wait(1);
}

// After the first big reward, waiting for the second.
SCREEN(Rescue24Finish) {
    HomeWithRescue(driver, 52);
    PlayerData::GetActivityData().SetActivityState(kRescue, 3);
    OpenRescue(driver, "Rescue24FinishRewardAlert");
}

// The new player's list, the first three tasks claimable.
SCREEN(NewPlayerTaskList) {
    driver.LaunchToHome(16);
    ActivityListCFG::items["65"].StartLevel = 1'000'000;
    PlayerData::GetActivityData().SetActivityState(kRescue, 0);
    ActivityMgr::CheckNewFriendTaskActivity();
    const ResQueuePtr queue = ResQueueU::GetQueue();
    NewFriendTaskAlert::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert(NewFriendTaskAlert::kKey, {.queue = queue});
    driver.WaitForWindow("NewFriendTaskAlert");
    driver.Wait(1.5f);
}
