// The new player's tasks through taps: a task reached is claimed from the pre-level window's panel in the task list,
// paid once, and closing the list brings the pre-level window back; the last claim pays the big reward with it and
// the list closes by itself, the event finished.
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/storage/Prefs.h"
#include "game/config/HomeTables.h"
#include "game/config/MissionTables.h"
#include "game/events/ActivityMgr.h"
#include "game/events/new_friend/NewFriendTaskAlert.h"
#include "game/events/new_friend/NewFriendTaskInfo.h"
#include "game/level/logic/BoardLogic.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "lab/Driver.h"
#include "lab/LevelResume.h"
#include "lab/bot/Bot.h"
#include "tests/game/KilledGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

ActivityInfo TasksInfo() { return PlayerData::GetActivityData().GetActivityInfo(ActivityType::NewFriendTask); }

// TASKS_PICTURES=DIR saves the pictures of the plays, and TASKS_SIZE=WxH plays them on that screen.
DriverOptions TasksShown() {
    DriverOptions options{.draw = std::getenv("TASKS_PICTURES") != nullptr, .now = DateTime(2026, 3, 2, 9, 0).Stamp()};
    if (const char* size = std::getenv("TASKS_SIZE")) std::sscanf(size, "%dx%d", &options.size.x, &options.size.y);
    return options;
}

void TasksPicture(Driver& driver, const std::string& name) {
    if (const char* folder = std::getenv("TASKS_PICTURES")) driver.SavePicture(std::string(folder) + "/" + name);
}

// A player at level 16 whose tasks opened at level 2. The 24-hour rescue, which these levels open too, would take
// the panel's place and keep the tasks from opening.
void HomeWithTasks(Driver& driver) {
    driver.LaunchToHome(16);
    ActivityListCFG::items["65"].StartLevel = 1'000'000;
    PlayerData::GetActivityData().SetActivityState(ActivityType::Rescue24, 0);
    ActivityMgr::CheckNewFriendTaskActivity();
    ASSERT_EQ(TasksInfo().State, 1);
}

Ref<NewFriendTaskCell> CellOf(const Ref<NewFriendTaskAlert>& window, int index) {
    for (const Ref<NewFriendTaskCell>& cell : window->itemRingList->node->GetComponentsInChildren<NewFriendTaskCell>())
        if (cell->ScrollDataIndex() == index && cell->node->ActiveInHierarchy()) return cell;
    return nullptr;
}

int64_t SavedMask() {
    const std::optional<ActivityData> saved = Json::Read<ActivityData>(Prefs::GetString("kActivityData", "{}"));
    return saved ? saved->newFriendTaskMask : -1;
}

}

TEST(NewFriendTasks, ATaskClaimedFromThePreLevelPanelPaysOnceAndThePreLevelWindowComesBack) {
    Driver driver(TasksShown());
    HomeWithTasks(driver);
    driver.Tap("MainSceneUI/startBtn");
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(1.5f);
    TasksPicture(driver, "tasks_pre_level.png");
    const Ref<Node> panel = driver.Find("GameStartAlert/NewFriendTaskObj");
    ASSERT_TRUE(panel);
    const Ref<NewFriendTaskInfo> info = panel->GetComponent<NewFriendTaskInfo>();
    ASSERT_TRUE(info->btnObj->ActiveInHierarchy()) << "the first task, passed, waits to be claimed";
    driver.Tap(info->claimBtn->node);
    const auto window = driver.WaitForWindow("NewFriendTaskAlert").As<NewFriendTaskAlert>();
    driver.Wait(1);
    TasksPicture(driver, "tasks_list.png");
    const Ref<NewFriendTaskCell> first = CellOf(window, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->State(), 1);
    const int coins = PlayerData::GoldCoin();
    driver.Tap(first->rewardBtn->node);
    first->OnPointerClick();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50) << "paid once, whatever a second tap does";
    EXPECT_EQ(Prefs::GetInt("kGoldCoin", 0), coins + 50) << "the coins are saved with the mark";
    EXPECT_EQ(SavedMask() & 2, 2) << "task 1's mark";
    driver.Wait(1.5f);
    TasksPicture(driver, "tasks_claimed.png");
    EXPECT_EQ(window->FinishCount(), 1);
    driver.Tap(window->closeBtn->node);
    driver.WaitForWindowToClose("NewFriendTaskAlert");
    driver.WaitForWindow("GameStartAlert", 20);
    driver.Wait(1.5f);
    TasksPicture(driver, "tasks_pre_level_again.png");
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 50);
}

TEST(NewFriendTasks, TheLastClaimPaysTheBigRewardOnceAndTheListClosesByItself) {
    Driver driver(TasksShown());
    HomeWithTasks(driver);
    PlayerData::SetMaxUnlockLevelId(50);
    ActivityMgr::CheckNewFriendTaskActivity();
    // Every task but the fourth is claimed already.
    const auto& tasks = ActivityMgr::newFriendTaskVos;
    ActivityData& data = PlayerData::GetActivityData();
    for (size_t i = 0; i < tasks.size(); ++i)
        if (i != 3) data.newFriendTaskMask |= int64_t{1} << (tasks[i]->Id & 63);
    data.SaveData();
    const int coins = PlayerData::GoldCoin();
    driver.Tap("MainSceneUI/NewFriendTaskBtn");
    const auto window = driver.WaitForWindow("NewFriendTaskAlert").As<NewFriendTaskAlert>();
    driver.Wait(1);
    const Ref<NewFriendTaskCell> fourth = CellOf(window, 3);
    ASSERT_TRUE(fourth);
    ASSERT_EQ(fourth->State(), 1);
    driver.Tap(fourth->rewardBtn->node);
    EXPECT_EQ(TasksInfo().State, 2) << "the last claim ends the event";
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 500) << "and pays the big reward with it";
    EXPECT_TRUE(window->mask->ActiveSelf());
    driver.Wait(1.2f);
    TasksPicture(driver, "tasks_big_reward.png");
    driver.WaitForWindowToClose("NewFriendTaskAlert", 20);
    driver.Wait(3);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 500) << "nothing paid twice";
    EXPECT_EQ(SavedMask() & (int64_t{1} << (tasks[3]->Id & 63)), int64_t{1} << (tasks[3]->Id & 63));
}

// A level killed in the middle comes back at the next launch, straight into the level, with no home in between: its
// won window still shows the task the level was played for, with its words and its bar.
TEST(NewFriendTasks, TheWonWindowOfALevelResumedAtLaunchShowsItsTask) {
    KilledGame game;
    ASSERT_TRUE(game.Play([](Driver& driver) {
        HomeWithTasks(driver);
        // The streak event's panel would stand in the task's place.
        PlayerData::GetActivityData().SetActivityState(ActivityType::WinningStreak, 0);
        PlayerData::GetActivityData().SaveData();
        driver.Tap("MainSceneUI/startBtn");
        driver.WaitForWindow("GameStartAlert");
        driver.Wait(1.5f);
        const Ref<Node> big = driver.Find("GameStartAlert/playButton");
        driver.Tap(big && driver.ReachablePoint(big) ? big : driver.Find("GameStartAlert/playSmallButton"));
        driver.WaitUntil("a board", [] {
            const Ref<BoardLogic> board = BoardLogic::Current();
            return board && board->isPlayable() && board->IsCalm();
        });
        LevelResume::SaveAndWait(driver);
    }));
    Driver& driver = game.Launch();
    LevelResume::WaitForResumedBoard(driver);
    ASSERT_EQ(Bot(driver).Play(), BotOutcome::Won);
    driver.WaitForWindow("LevelSucessAlert", 60);
    driver.Wait(3);
    const Ref<Node> panel = driver.Find("LevelSucessAlert/NewFriendTaskObj");
    ASSERT_TRUE(panel && panel->ActiveInHierarchy()) << driver.Describe();
    const Ref<NewFriendTaskInfo> info = panel->GetComponent<NewFriendTaskInfo>();
    EXPECT_FALSE(info->descTxt->TextStr().empty()) << "the task's words";
    EXPECT_GT(info->progress->MaxValue(), 0) << "and its bar";
}
