// The 24-hour rescue's windows and the new player's task list, as a player at level 16 meets them.
#include "lab/Gallery.h"
#include "lab/Guides.h"

#include "engine/core/Fault.h"

#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/new_friend/NewFriendTaskAlert.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/events/rescue24/Rescue24Windows.h"
#include "game/level/flow/end/LevelSucessAlert.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kRescue = ActivityType::Rescue24;

// The run that level 16 opened, with its guide seen (unless `guideSeen` is false) and `paws` collected.
void HomeWithRescue(Driver& driver, int paws, bool guideSeen = true) {
    driver.SaveAtSecondRoom(16);
    if (guideSeen)
        PlayerData::CompleteConfigGuide(Rescue24Alert::kGuide);
    else
        PlayerData::RemoveCompleteConfigGuide(Rescue24Alert::kGuide);
    driver.Launch();
    driver.WaitForHome();
    driver.Wait(1);
    driver.WaitUntil("the rescue's content", [] {
        return PlayerData::GetActivityData().GetActivityInfo(kRescue).State == 1 &&
               GameMgr::IsActivityDownloaded(kRescue);
    });
    ActivityMgr::AddRescue24Items(paws);
}

// The pre-level window of the player's next level, the rescue's panel in it.
void OpenPreLevelWithRescue(Driver& driver) {
    UIMgr::Instance()->ShowGameStart(PlayerData::MaxUnlockLevelId());
    driver.WaitForWindow("GameStartAlert");
    driver.WaitUntil("the rescue's panel", [&driver] { return bool(driver.Find("GameStartInfoObj")); });
    driver.Wait(1.5f);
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

// The guide's last step passed, on the window's first opening: the finger stands on the play button.
SCREEN(Rescue24AfterGuide) {
    HomeWithRescue(driver, 0, false);
    if (!GuideMgr::ShowActiviyGuide(int(kRescue))) Fail("the rescue's guide did not start\n{0}", driver.Describe());
    for (int look = 0; !GuideMgr::IsGuideCompleted(Rescue24Alert::kGuide); ++look) {
        if (look == 120) Fail("the rescue's guide still stands after a minute\n{0}", driver.Describe());
        driver.Wait(0.5f);
        if (Guides::Ready(driver)) Guides::PassStep(driver);
    }
    driver.WaitForWindow("Rescue24Alert");
    driver.Wait(1.5f);
}

// A row reached and not yet claimed: the pre-level panel's claim button carries its coins.
SCREEN(Rescue24PreLevelClaim) {
    HomeWithRescue(driver, 4);
    OpenPreLevelWithRescue(driver);
}

// On the way to the next row: the pre-level panel's bar, the row's reward beside it.
SCREEN(Rescue24PreLevelProgress) {
    HomeWithRescue(driver, 1);
    OpenPreLevelWithRescue(driver);
}

// A won level brought three paws and passed the first row: the won window's panel has filled its bar and shows the
// next row's.
SCREEN(Rescue24LevelDone) {
    HomeWithRescue(driver, 1);
    // The win streak, which these levels open too, takes the panel's place while it runs.
    PlayerData::GetActivityData().SetActivityState(ActivityType::WinningStreak, 0);
    ActivityMgr::AddRescue24Items(3);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LevelSucessAlert::PreLoad(*queue, nullptr);
    UIMgr::Instance()->ShowAlert<LevelSucessAlert>(LevelSucessAlert::kKey, Unowned([](Ref<LevelSucessAlert> won) {
                                                       won->ShowSucessFlow(LevelDifficultyType::Normal, 16);
                                                   }),
                                                   {.queue = queue});
    driver.WaitForWindow("LevelSucessAlert");
    driver.WaitUntil("the rescue's panel", [&driver] { return bool(driver.Find("LevelDoneInfoObj")); });
    driver.Wait(4.5f);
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

// The same, as the event's time runs out with the window open: the claim alone, the countdown gone.
SCREEN(Rescue24FinishTimeUp) {
    HomeWithRescue(driver, 52);
    PlayerData::GetActivityData().SetActivityState(kRescue, 3);
    OpenRescue(driver, "Rescue24FinishRewardAlert");
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(kRescue).EndTime + 60'000);
    driver.Wait(2);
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
