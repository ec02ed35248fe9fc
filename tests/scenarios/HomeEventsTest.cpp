// Live events at home, played through: a level is won, and back home the events show their entries, what the level
// brought them lands in their buttons, and only then does the pop-up queue announce an event that opened.
#include "engine/core/Time.h"
#include "game/config/HomeTables.h"
#include "game/config/MissionTables.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/data/LevelText.h"
#include "game/level/flow/end/LevelSucessAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/LevelPlay.h"
#include "lab/bot/Bot.h"
#include "lab/gallery/SampleEvents.h"

#include <gtest/gtest.h>

namespace {

// A goal that two moves reach on this board.
constexpr char kTwoMoveWin[] = "moves 20\ngoal r 3\ncolors r g b y\nboard\n"
                               " g b y g b y\n b y g b y g\n y g b y g b\n g b y g b y\n b y g b y g\n r r b r g b\n";

Ref<MainSceneUI> Screen() { return MainScene::Instance()->mainSceneUI; }

}

TEST(HomeEvents, AfterAWinTheGainsLandBeforeTheNewEventAnnouncesItselfOnce) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse(kTwoMoveWin));
    // The new player's tasks, at levels 150, 250 and 300 around the level played, and an event that opens for thirty
    // hours and announces itself.
    NewFriendTaskCFG::items = {{"1", {.Id = 1, .TaskType = 3, .TargetNum = 150}},
                               {"2", {.Id = 2, .TaskType = 3, .TargetNum = 250}},
                               {"3", {.Id = 3, .TaskType = 6, .TargetNum = 300}}};
    // The launch read the shipped tasks: the list is read again from these.
    ActivityMgr::newFriendTaskVos.clear();
    ActivityMgr::newFriendTaskBounsVo = nullptr;
    ActivityListCFG::items["31"] = {.Id = 31, .ShowTiming = "0", .StartType = "0", .StartLevel = 1, .Duration = 100};
    SampleEvents::Register(
        {{.type = ActivityType::NewDailySign, .nodeName = "SampleRightBtn", .hours = 30, .showTiming = "1"}});
    // The samples take the columns to themselves: the tasks' button comes back at the foot of the left one.
    ActivityLayoutCFG::items["NewFriendTaskBtn"] = {
        .NodeName = "NewFriendTaskBtn", .Layout = 1, .Priority = 230, .HidePriority = 1};
    // Of the events only the sample announces itself.
    std::erase_if(ActivityMgr::popupActivityList,
                  [](const ActivityListVo* row) { return row->Id != int(ActivityType::NewDailySign); });
    // Nor do the collect events' stage rewards, the week gift or the battle pass, whose windows have pop-ups of their
    // own, come first; nor does the 24-hour rescue open, which would keep the tasks shut.
    for (const ActivityType kind : {ActivityType::CollectRed, ActivityType::CollectPlane, ActivityType::WeekGift,
                                    ActivityType::BattlePass, ActivityType::Rescue24}) {
        ActivityListCFG::items[std::to_string(int(kind))].StartLevel = 1'000'000;
        PlayerData::GetActivityData().SetActivityState(kind, 0);
    }
    const int level = PlayerData::MaxUnlockLevelId();
    ActivityMgr::lastNewFriendTaskLv = level;

    EXPECT_EQ(Bot(driver).Play(), BotOutcome::Won);
    const Ref<LevelSucessAlert> won = driver.WaitForWindow("LevelSucessAlert", 20).As<LevelSucessAlert>();
    driver.Tap(won->IsAdvertOffered() ? "continueSmallBtn_A2" : "continueBtn", 5);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();

    // The tasks' button takes the one level won; the event's window waits until it has landed.
    const Ref<ActivityButton> tasks = Screen()->ActivityBtn(ActivityType::NewFriendTask);
    driver.WaitUntil("the level jumping into the tasks' button",
                     [&] { return tasks->activityNode && tasks->activityNode->jumpObjContent; });
    const double landing = Time::PreciseNow();
    EXPECT_EQ(ActivityMgr::lastNewFriendTaskLv, level + 1);
    driver.WaitForWindow("Window", 10);
    EXPECT_GE(Time::PreciseNow() - landing, MainSceneUI::JumpTime(1, false) - 0.05);
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::NewDailySign).PopupTotalTimes, 1);

    // Its entry counts down its thirty hours.
    UIMgr::Instance()->GetAlert(SampleEvents::kPopupKey)->OnCloseBtn();
    const Ref<ActivityButton> entry = Screen()->ActivityBtn(ActivityType::NewDailySign);
    ASSERT_TRUE(entry && entry->activityNode);
    EXPECT_TRUE(entry->node->ActiveInHierarchy());
    EXPECT_EQ(entry->activityNode->endlessTimeText->node->GetComponent<Label>()->Text(), "1d 5h");

    // The next visit announces nothing more, and presents nothing more.
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    driver.Wait(3);
    EXPECT_FALSE(UIMgr::Instance()->GetAlert(SampleEvents::kPopupKey));
    EXPECT_EQ(PlayerData::GetActivityData().GetActivityInfo(ActivityType::NewDailySign).PopupTotalTimes, 1);
    EXPECT_FALSE(Screen()->ActivityBtn(ActivityType::NewFriendTask)->activityNode->jumpObjContent);
}
