#include "lab/Gallery.h"
#include "lab/gallery/SampleEvents.h"

#include "game/config/HomeTables.h"
#include "game/config/MissionTables.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/SceneMgr.h"

namespace {

using enum ActivityType;

// A player in the second room whose samples open on the way home. The battle pass's ticket offer, due at this pass
// level and queued before the events' own pop-ups, counts as made this run, and the running card album's start
// notice as seen, so the screens show the samples alone.
void HomeWithSamples(Driver& driver, const std::vector<SampleEvents::Sample>& samples) {
    driver.SaveAtSecondRoom(25);
    driver.Launch();
    GameMgr::isBpBuyPopuped = true;
    PlayerCardData& album = PlayerData::GetPlayerCardData();
    album.IsNotifyStart = true;
    album.SaveData();
    SampleEvents::Register(samples);
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
}

const std::vector<SampleEvents::Sample> kColumns = {
    {.type = NewDailySign, .nodeName = "SampleLeft1Btn", .layout = 1, .hidePriority = 2, .hours = 52},
    {.type = CardGift, .nodeName = "SampleLeft2Btn", .layout = 1, .hidePriority = 1, .hours = 5, .red = 2},
    {.type = MysteriousPalace, .nodeName = "SampleRight1Btn", .hidePriority = 7, .hours = 20, .red = 1},
    {.type = BalloonDog, .nodeName = "SampleRight2Btn", .hidePriority = 6, .hours = 70},
    {.type = CoinChallenge, .nodeName = "SampleRight3Btn", .hidePriority = 5, .hours = 3},
    {.type = Rescue24, .nodeName = "SampleRight4Btn", .hidePriority = 4, .hours = 24, .red = 3},
    {.type = Mission1, .nodeName = "SampleRight5Btn", .hidePriority = 3, .hours = 12},
    {.type = Mission2, .nodeName = "SampleRight6Btn", .hidePriority = 2, .hours = 9},
    {.type = DreamAdventure, .nodeName = "SampleRight7Btn", .hidePriority = 1, .hours = 1},
};

}

// Nine events open at once: two on the left, and five of the seven on the right, those of the higher hide priority.
SCREEN(HomeEventColumns) {
    HomeWithSamples(driver, kColumns);
    driver.Wait(0.5f);
}

// An event announces itself on the home visit after it opened, through the pop-up queue.
SCREEN(HomeEventPopup) {
    HomeWithSamples(driver, {{.type = NewDailySign, .nodeName = "SampleLeft1Btn", .layout = 1, .showTiming = "1"}});
    driver.WaitForWindow("Window");
}

// What a won level brought flies into the event's button: seven items, doubled on the way.
SCREEN(HomeEventJump) {
    HomeWithSamples(driver, {{.type = NewDailySign, .nodeName = "SampleRight1Btn", .red = 1}});
    const Ref<ActivityButton> button = MainScene::Instance()->mainSceneUI->ActivityBtn(NewDailySign);
    driver.WaitUntil("the sample's node", [&] { return bool(button->activityNode); });
    button->activityNode->PlayJumpItems(7, true, {}, {});
    driver.Wait(0.6f);
}

// Back home after a win: each event's gain jumps into its button, top down, before the queue goes on.
SCREEN(HomeEventGains) {
    driver.SaveAtSecondRoom(25);
    driver.Launch();
    SampleEvents::Register({{.type = NewDailySign, .nodeName = "SampleLeft1Btn", .layout = 1, .hours = 52},
                            {.type = MysteriousPalace, .nodeName = "SampleRight1Btn", .hours = 20, .red = 1}});
    SampleEvents::SetGain(NewDailySign, 3);
    SampleEvents::SetGain(MysteriousPalace, 4, true);
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    driver.WaitUntil("the gains", [] { return SampleEvents::Presented().size() == 2; });
    driver.Wait(0.5f);
}

// The new player's task list at the foot of the left column: two levels just won move its bar on.
SCREEN(HomeNewPlayerTasks) {
    driver.SaveAtSecondRoom(25);
    driver.Launch();
    NewFriendTaskCFG::items = {{"1", {.Id = 1, .TaskType = 3, .TargetNum = 20}},
                               {"2", {.Id = 2, .TaskType = 3, .TargetNum = 30}},
                               {"3", {.Id = 3, .TaskType = 6, .TargetNum = 40}}};
    // The launch read the shipped tasks: the list is read again from these.
    ActivityMgr::newFriendTaskVos.clear();
    ActivityMgr::newFriendTaskBounsVo = nullptr;
    ActivityListCFG::items["31"] = {.Id = 31, .ShowTiming = "0", .StartType = "0", .StartLevel = 1, .Duration = 100};
    // No other event announces itself over it.
    ActivityMgr::popupActivityList.clear();
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    PlayerData::GetActivityData().SetActivityTotalPopupTimes(NewFriendTask, 1);
    ActivityMgr::lastNewFriendTaskLv = 23;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    driver.Wait(2);
}
