// The console and the GM panels in the running game, as a developer uses them after the console was opened: coins
// from the console reach the home bar, a day's shift moves the clock, the level field moves the start button, and
// the level panel's "Win" wins the level once.
#include "../home/HomeVisit.h"

#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/TextInput.h"
#include "game/core/NumberU.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/debug/AutoGameTest.h"
#include "game/debug/AutoRunGameTestHub.h"
#include "game/debug/GMMgr.h"
#include "game/debug/panels/GMPanels.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/home/bars/ResourceBars.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/player/ItemData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "lab/LevelPlay.h"

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ConsoleTools : public HomeVisit {
protected:
    // The launch after the access code opened the console.
    void LaunchAsDeveloper() {
        SaveAtSecondRoom();
        Prefs::SetInt("GM_Open", 1);
        Launch();
        driver.Wait(0.5f);
    }

    void OpenBoard() {
        if (!driver.Find("Board/Tools/AddCoin")) driver.Tap("Strip/debugShowBtn");
    }

    static std::string DateOf(const std::string& clock) { return clock.substr(0, clock.find(' ')); }
};

TEST_F(ConsoleTools, CoinsFromTheConsoleShowOnTheHomeBar) {
    LaunchAsDeveloper();
    const int coins = PlayerData::GoldCoin();
    OpenBoard();
    driver.Tap("Board/Tools/AddCoin");
    driver.Wait(2);
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 1000);
    EXPECT_EQ(UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey)->coinBar->ShownText(),
              NumberU::GetHumenReadStr(coins + 1000));
}

// The board's automatic-play panel sets the player up and opens no level; a field that does not parse stops it there.
TEST_F(ConsoleTools, TheAutomaticPlayPanelSetsThePlayerUpAndStopsAtAFieldThatDoesNotParse) {
    LaunchAsDeveloper();
    OpenBoard();
    driver.Tap("Board/Tools/debugAutoLevelBtn");
    const Ref<AutoRunGameTestHub> hub = driver.Find("Panels/AutoRun")->GetComponent<AutoRunGameTestHub>();
    ASSERT_TRUE(hub && hub->node->ActiveInHierarchy());
    hub->inputFrom->SetText("3");
    hub->inputTo->SetText("5");
    hub->runSpeed->SetText("4");
    driver.Tap(hub->autoRunUpBtn->node);
    const Ref<AutoGameTest> player = AutoGameTest::Instance();
    EXPECT_EQ(std::tie(player->startLevel, player->endLevel, player->speed, player->pause), std::tuple(3, 5, 4, false));
    EXPECT_FALSE(driver.Window("GameStartAlert")) << "the panel opens no level";

    hub->inputCycle->SetText("x");
    driver.Tap(hub->autoRunCycleBtn->node);
    EXPECT_TRUE(player->pause) << "what was set before the bad field stays";
    EXPECT_EQ(player->startLevel, 3);
    hub->inputRunList->SetText("9, 7");
    driver.Tap(hub->runListBtn->node);
    EXPECT_EQ(player->lvList, (std::vector<int>{7, 9}));
    EXPECT_EQ(std::tie(player->startLevel, player->endLevel, player->pause), std::tuple(7, 9, false));
    driver.Tap(hub->closeRunBtn->node);
    EXPECT_FALSE(AutoGameTest::IsInstanced());
}

TEST_F(ConsoleTools, ADayOfShiftMovesTheClockTextKeepsItsOffsetAndResets) {
    LaunchAsDeveloper();
    const std::string before = driver.TextOf("Strip/Clock");
    driver.Tap("MainSceneUI_GM/ChangeTime");
    driver.Tap("ChangeTime_GM/D1");
    driver.Tap("ChangeTime_GM/InputOK");
    driver.Step(2);
    EXPECT_EQ(TimeU::DevAddSeconds, 86400);
    EXPECT_EQ(PrefsU::GetInt("kDevAddSeconds"), 86400);
    EXPECT_NE(DateOf(driver.TextOf("Strip/Clock")), DateOf(before));
    EXPECT_EQ(driver.TextOf("Strip/Clock"), TimeU::getStr());

    driver.Tap("ChangeTime_GM/ResetTime");
    driver.Step(2);
    EXPECT_EQ(PrefsU::GetInt("kDevAddSeconds"), 0);
    EXPECT_EQ(DateOf(driver.TextOf("Strip/Clock")), DateOf(before));
}

TEST_F(ConsoleTools, AStoredShiftIsThereAgainAtTheNextLaunch) {
    SaveAtSecondRoom();
    Prefs::SetInt("GM_Open", 1);
    PrefsU::SetInt("kDevAddSeconds", 86400);
    const int64_t unshifted = TimeU::Now();
    Launch();
    EXPECT_NEAR(double(TimeU::Now() - unshifted), 86400.0 * 1000, 600.0 * 1000);
}

TEST_F(ConsoleTools, TheLevelFieldMovesTheStartButton) {
    LaunchAsDeveloper();
    driver.Tap("MainSceneUI_GM/UserData");
    driver.Tap("UserData_GM/Lv1");
    driver.Step(2);
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), Driver::kSampleLevel + 1);
    EXPECT_EQ(driver.TextOf("startBtn"), "Level " + std::to_string(Driver::kSampleLevel + 1));
    const auto field = driver.Find("UserData_GM/CurLv")->GetComponentInChildren<TextInput>();
    field->SetText("0");
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), 1) << "a level below the first is the first";
}

TEST_F(ConsoleTools, TheLevelPanelsWinWinsTheLevelOnce) {
    LaunchAsDeveloper();
    LevelPlay::Enter(driver, Driver::kSampleLevel);
    driver.Tap("LevelSceneUI/CommonBtn_GM");
    driver.Tap("LevelSceneUI_GM/Win");
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    EXPECT_EQ(level->gameStatus, LevelGameStatus::Over);
    const int unlocked = PlayerData::MaxUnlockLevelId();
    driver.Find("LevelSceneUI_GM")->GetComponent<LevelSceneUI_GM>()->OnClick_Win();
    driver.WaitForWindow("LevelSucessAlert", 30);
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), unlocked);
}

// Closing the console asks first, over the whole panel: "cancel" keeps it, "confirm" turns it off for good.
TEST_F(ConsoleTools, TheConsolesCloseAsksOverTheWholePanelAndOnlyItsConfirmCloses) {
    LaunchAsDeveloper();
    const Ref<Node> panel = driver.Find("MainSceneUI_GM");
    ASSERT_TRUE(panel);
    const auto ask = [&] {
        driver.Tap("MainSceneUI_GM/CloseGM");
        driver.Wait(0.5f);
        return driver.Find("CloseGMConfirm");
    };
    const Ref<Node> confirm = ask();
    ASSERT_TRUE(confirm);
    const Rect whole = driver.ScreenRectOf(panel), dimmed = driver.ScreenRectOf(confirm);
    EXPECT_NEAR(dimmed.x, whole.x, 1);
    EXPECT_NEAR(dimmed.y, whole.y, 1);
    EXPECT_NEAR(dimmed.width, whole.width, 1);
    EXPECT_NEAR(dimmed.height, whole.height, 1);
    EXPECT_TRUE(whole.Contains(driver.ScreenRectOf(confirm->Find("Panel")).Center()));

    driver.Tap("CloseGMConfirm/Panel/取消");
    driver.Wait(0.5f);
    EXPECT_FALSE(driver.Find("CloseGMConfirm"));
    EXPECT_EQ(Prefs::GetInt("GM_Open"), 1);
    ASSERT_TRUE(ask());
    driver.Tap("CloseGMConfirm/Panel/确认关闭");
    driver.Wait(0.5f);
    EXPECT_EQ(Prefs::GetInt("GM_Open"), 0);
    EXPECT_FALSE(driver.Find("MainSceneUI_GM"));
}

// The home screen's panel hangs between the two columns of event buttons, in every shape of screen: each button it
// shows there can still be tapped without folding the panel first.
class HomePanelShape : public testing::TestWithParam<Vec2Int> {};

TEST_P(HomePanelShape, LeavesEveryEventButtonInReach) {
    Driver driver({.size = GetParam()});
    driver.SaveAtSecondRoom(38);
    Prefs::SetInt("GM_Open", 1);
    driver.Launch();
    driver.WaitForHome();
    driver.Wait(0.5f);
    const Ref<Node> panel = driver.Find("MainSceneUI_GM");
    ASSERT_TRUE(panel && panel->Find("Btns")->ActiveSelf());
    const Rect shown = driver.ScreenRectOf(panel);
    int buttons = 0;
    for (const std::string_view column : {"LeftActivityRoot", "RightActivityRoot"}) {
        const Ref<Node> root = driver.Find(column);
        ASSERT_TRUE(root);
        for (int i = 0; i < root->ChildCount(); ++i) {
            const Ref<Node> button = root->Child(i);
            if (!button->ActiveInHierarchy()) continue;
            ++buttons;
            EXPECT_FALSE(shown.Overlaps(driver.ScreenRectOf(button))) << button->Name();
            EXPECT_TRUE(driver.ReachablePoint(button)) << button->Name();
        }
    }
    EXPECT_GE(buttons, 4) << "the fixture shows event buttons in the columns";
}

INSTANTIATE_TEST_SUITE_P(ConsolePanels, HomePanelShape,
                         testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}));

// On a tablet the event panel runs far below the screen: a drag lifts it until its last controls are in reach, no
// further, and a drag the other way brings it back to where it opened, no lower.
TEST(ConsolePanels, APanelTallerThanTheScreenIsLiftedByADragUntilItsLastControlsAreInReach) {
    Driver driver({.size = {1536, 2048}});
    driver.SaveAtSecondRoom();
    Prefs::SetInt("GM_Open", 1);
    driver.Launch();
    driver.WaitForHome();
    driver.Tap("MainSceneUI_GM/ActivityOpen");
    driver.Step(2);
    const Ref<Node> panel = driver.Find("ActivityOpen_GM");
    const Ref<Node> team = driver.Find("Options/TeamActivity"), weekGift = driver.Find("Toggles/Off_WeekGift");
    ASSERT_TRUE(panel && team && weekGift);
    ASSERT_FALSE(driver.ReachablePoint(weekGift)) << "the panel fits the screen: nothing to show here";
    const Rect opened = driver.ScreenRectOf(panel);
    const Vec2 grip{opened.x + opened.width / 2, opened.y + opened.height - 40};

    for (int drag = 0; drag < 12; ++drag) driver.Drag(grip, grip + Vec2(0, 900));
    driver.Step(2);
    EXPECT_TRUE(driver.ReachablePoint(team));
    EXPECT_GT(driver.ScreenRectOf(team).y, 0) << "lifted beyond its last controls";
    driver.Tap(weekGift);
    EXPECT_EQ(ActivitySwitchboard::SwitchOf(ActivityType::WeekGift), ActivitySwitchboard::kForcedClosed);

    for (int drag = 0; drag < 12; ++drag) driver.Drag(grip, grip - Vec2(0, 900));
    driver.Step(2);
    EXPECT_FLOAT_EQ(driver.ScreenRectOf(panel).Max().y, opened.Max().y) << "not back where it opened";
}

// The console's fly-in test grants in the frame of the tap; the fly-in only shows it. Two taps give two sets, and a
// kill while they fly keeps both, neither more nor less.
TEST(ConsoleFlyIn, EachTapGrantsOnceAndAKillWhileTheyFlyKeepsThem) {
    const std::string folder = Files::CreateTemporaryFolder();
    const std::string before = folder + "/before.txt";
    if (fork() == 0) {
        alarm(120);
        Driver driver({.dataFolder = folder});
        driver.SaveAtSecondRoom();
        Prefs::SetInt("GM_Open", 1);
        driver.Launch();
        driver.WaitForHome();
        driver.Wait(0.5f);
        if (!driver.Find("Board/Tools/FlyIn3")) driver.Tap("Strip/debugShowBtn");
        std::ofstream(before) << PlayerData::GoldCoin() << ' ' << PlayerData::StarCount() << ' '
                              << PlayerData::GetItemData().GetItemInfo(ItemId::Item_Hammer).itemCount;
        driver.Tap("Board/Tools/FlyIn3");
        driver.Tap("Board/Tools/FlyIn3");
        driver.Wait(0.3f);
        if (!driver.Window("RewardFlyAlert")) _exit(3);
        raise(SIGKILL);
    }
    int status = 0;
    wait(&status);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the fly-in was not in the air";
    int coins = 0, stars = 0, hammers = 0;
    std::ifstream(before) >> coins >> stars >> hammers;

    Driver driver({.dataFolder = folder});
    driver.Launch();
    driver.WaitForHome();
    EXPECT_EQ(PlayerData::GoldCoin(), coins + 40);
    EXPECT_EQ(PlayerData::StarCount(), stars + 2);
    EXPECT_EQ(PlayerData::GetItemData().GetItemInfo(ItemId::Item_Hammer).itemCount, hammers + 2);
}

}
