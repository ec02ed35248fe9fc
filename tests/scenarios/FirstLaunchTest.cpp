// A fresh install, by taps only: the rescue scene's opening talk, the first task bought with the welcome star, the
// three mini levels of the first room, and on through a normal level to the home screen; and a game killed anywhere
// on that road.
#include "lab/Driver.h"
#include "lab/Workers.h"
#include "lab/bot/Bot.h"

#include "app/Application.h"
#include "engine/core/Fault.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Files.h"
#include "game/core/GameMgr.h"
#include "game/level/specials/HomingSpecialSelect.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/rescue/RescueTempDecorateU.h"
#include "game/rescue/ui/RescueSceneUI.h"
#include "game/story/HelpGameData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/SceneMgr.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

const std::vector<int>& Decorated() { return PlayerData::GetHelpGameData().mHadDecoratedIdList; }

bool IsDone(int task) { return std::ranges::find(Decorated(), task) != Decorated().end(); }

// Puts a new player in one group of the tests, as the launch's draw would.
void JoinGroup(Driver& driver, ABTestGroup joined) {
    driver.WaitUntil("the save", [] { return GameMgr::isLoadUserData; });
    for (const ABTestGroup group : {ABTestGroup::PropellerB, ABTestGroup::Test_ElementB, ABTestGroup::Test_ElementC})
        GameMgr::EditorDebugJoinABTest(group, group == joined);
    HomingSpecialSelect::CurrentKind =
        joined == ABTestGroup::PropellerB ? HomingSpecialSelect::Kind::Propeller : HomingSpecialSelect::Kind::Plane;
}

// A new player's first task may be lifted over the room by the decoration guide.
void TapTaskOf(Driver& driver, int task) {
    if (driver.Window("HGGuideLayerAlert") && driver.Find("HGGuideLayerAlert/decorationBtn"))
        return driver.Tap("HGGuideLayerAlert/decorationBtn");
    driver.Tap("Task" + std::to_string(task) + "/decorationBtn");
}

struct Group {
    const char* name;
    ABTestGroup joined; // None for the control group
};

class FirstLaunch : public testing::TestWithParam<Group> {
protected:
    // Starts the game as a new install would, in the group of the test.
    void Install(const DriverOptions& options = {}) {
        driver = std::make_unique<Driver>(options);
        Application::Launch();
        JoinGroup(*driver, GetParam().joined);
    }

    // The player taps on through the talk, line by line, until the room's hub comes in.
    void ReadTheTalk() {
        Driver& game = *driver;
        game.WaitUntil("the rescue screen", [] { return bool(RescueSceneUI::Instance()); });
        game.WaitUntil("the opening talk", [] { return RescueSceneUI::Instance()->IsTalkRunning(); });
        while (RescueSceneUI::Instance()->IsTalkRunning()) {
            game.Wait(0.6f);
            game.Tap("nextTalkBtn");
        }
        game.WaitUntil("the room's hub", [] { return RescueSceneUI::Instance()->IsDecorateIntroPlayed(); });
    }

    void TapTask(int task) { TapTaskOf(*driver, task); }

    // A task that the player cannot pay for plays its mini level, won by touch, and then decorates itself.
    void WinMiniLevel(int task) {
        Driver& game = *driver;
        const int stars = PlayerData::StarCount();
        TapTask(task);
        game.WaitUntil("the mini level's board", [] {
            const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
            return level && level->isPlayable() && level->IsCalm();
        });
        EXPECT_EQ(RescueSceneUI::Instance()->StepText()->TextStr(), "∞");
        Bot bot(game);
        ASSERT_EQ(bot.Play(), BotOutcome::Won) << bot.WhyStuck();
        game.WaitUntil(
            "the task to decorate itself", [task] { return IsDone(task) && !RescueTempDecorateU::IsTempMiniPlaying(); },
            60);
        EXPECT_EQ(PlayerData::StarCount(), stars); // the won star paid for the task
    }

    std::unique_ptr<Driver> driver;
};

}

TEST_P(FirstLaunch, TheFirstRoomLeadsToTheHomeScreen) {
    Install();
    driver->WaitForScene(SceneName::kRescue);
    ReadTheTalk();
    EXPECT_FALSE(IsDone(1001));
    EXPECT_EQ(PlayerData::StarCount(), 1); // the welcome star
    TapTask(1001);
    driver->WaitUntil("the first decoration", [] { return IsDone(1001); });
    EXPECT_EQ(PlayerData::StarCount(), 0);
    // With no star left, each of the next three tasks is played for as a mini level.
    for (const int task : {1002, 1003, 1004}) {
        SCOPED_TRACE(task);
        driver->Wait(1);
        WinMiniLevel(task);
        if (HasFatalFailure()) return;
        EXPECT_EQ(PlayerData::MaxUnlockLevelId(), task - 1000);
    }
    // What follows costs two stars: the player earns them in a normal level, and comes home after it.
    driver->Wait(2);
    TapTask(1005);
    driver->WaitForScene(SceneName::kLevel, 60);
    Bot bot(*driver);
    ASSERT_EQ(bot.Play(), BotOutcome::Won) << bot.WhyStuck();
    driver->WaitForWindow("LevelSucessAlert", 60);
    driver->Tap("continueBtn");
    driver->WaitForScene(SceneName::kMain, 60);
    EXPECT_FALSE(GameMgr::IsRescueLevel);
}

INSTANTIATE_TEST_SUITE_P(Groups, FirstLaunch,
                         testing::Values(Group{"Control", ABTestGroup::None},
                                         Group{"PropellerB", ABTestGroup::PropellerB},
                                         Group{"ElementB", ABTestGroup::Test_ElementB},
                                         Group{"ElementC", ABTestGroup::Test_ElementC}),
                         [](const testing::TestParamInfo<Group>& info) { return std::string(info.param.name); });

namespace {

// Where a new player's game may be killed on the road through the first room.
enum class KillPoint { InTheTalk, AfterTheFirstTask, InAMiniLevel, AsAMiniLevelIsWon, AfterTheFirstPart };

// The first room's tasks up to the mini levels, done by taps: paid while there are stars, else played for.
void FinishTheFirstPart(Driver& driver) {
    for (const int task : {1001, 1002, 1003, 1004}) {
        if (IsDone(task)) continue;
        SCOPED_TRACE(task);
        driver.Wait(1);
        const int stars = PlayerData::StarCount();
        TapTaskOf(driver, task);
        if (task != 1001 && stars < 1) {
            driver.WaitUntil("the mini level's board", [] {
                const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
                return level && level->isPlayable() && level->IsCalm();
            });
            Bot bot(driver);
            ASSERT_EQ(bot.Play(), BotOutcome::Won) << bot.WhyStuck();
        }
        driver.WaitUntil("the task", [task] { return IsDone(task) && !RescueTempDecorateU::IsTempMiniPlaying(); }, 60);
    }
}

// Plays a fresh install up to `point`, and kills it there.
void PlayUntil(KillPoint point, const std::string& folder) {
    Driver driver({.dataFolder = folder});
    Application::Launch();
    JoinGroup(driver, ABTestGroup::None);
    driver.WaitForScene(SceneName::kRescue);
    driver.WaitUntil("the opening talk",
                     [] { return RescueSceneUI::Instance() && RescueSceneUI::Instance()->IsTalkRunning(); });
    if (point != KillPoint::InTheTalk) {
        driver.Wait(0.5f); // the panel has come in
        driver.Tap("skipTalkBtn");
        driver.WaitUntil("the room's hub", [] { return RescueSceneUI::Instance()->IsDecorateIntroPlayed(); });
        TapTaskOf(driver, 1001);
        driver.WaitUntil("the first task", [] { return IsDone(1001); });
    }
    if (point == KillPoint::InAMiniLevel || point == KillPoint::AsAMiniLevelIsWon) {
        // The welcome star went on 1001; 1002 is played for.
        driver.Wait(1);
        TapTaskOf(driver, 1002);
        driver.WaitUntil("the mini level's board", [] {
            const Ref<RescueLevelLogic> level = RescueLevelLogic::Instance();
            return level && level->isPlayable() && level->IsCalm();
        });
        if (point == KillPoint::AsAMiniLevelIsWon) {
            const int stars = PlayerData::StarCount();
            Bot bot(driver);
            bot.Play();
            driver.WaitUntil("the won star", [stars] { return PlayerData::StarCount() > stars; });
        }
    }
    if (point == KillPoint::AfterTheFirstPart) FinishTheFirstPart(driver);
    driver.Step(3); // the frame's writes are in
    raise(SIGKILL);
}

class KilledOnTheWay : public testing::TestWithParam<KillPoint> {};

}

TEST_P(KilledOnTheWay, TheNextLaunchCarriesOn) {
    const std::string folder = Files::CreateTemporaryFolder();
    ASSERT_EQ(InAnotherProcess([&] { PlayUntil(GetParam(), folder); }), -SIGKILL);

    Driver driver({.dataFolder = folder});
    Application::Launch();
    JoinGroup(driver, ABTestGroup::None);
    driver.WaitUntil("the launch screen to close", [] { return GameMgr::LaunchScene_Closed; });
    if (GetParam() == KillPoint::AfterTheFirstPart) {
        EXPECT_EQ(Scenes::Active()->Name(), SceneName::kMain);
        return;
    }
    ASSERT_EQ(Scenes::Active()->Name(), SceneName::kRescue);
    driver.WaitUntil("the rescue screen", [] { return bool(RescueSceneUI::Instance()); });
    EXPECT_FALSE(RescueSceneUI::Instance()->IsTalkRunning()); // a talk once begun is not told again
    FinishTheFirstPart(driver);
    for (const int task : {1001, 1002, 1003, 1004}) EXPECT_TRUE(IsDone(task)) << task;
}

INSTANTIATE_TEST_SUITE_P(Points, KilledOnTheWay,
                         testing::Values(KillPoint::InTheTalk, KillPoint::AfterTheFirstTask, KillPoint::InAMiniLevel,
                                         KillPoint::AsAMiniLevelIsWon, KillPoint::AfterTheFirstPart));

// The phone's privacy question comes up over the room as it opens: the talk's first line waits under it, and types
// out once the question is answered, where the player can read it.
TEST(FirstLaunchTalk, TheFirstLineWaitsForThePrivacyQuestionToBeAnswered) {
    Driver driver({.askConsent = true});
    Application::Launch();
    driver.WaitForScene(SceneName::kRescue);
    driver.WaitUntil("the privacy question", [&] { return bool(driver.Find("allowBtn")); });
    driver.WaitUntil("the opening talk", [] {
        const Ref<RescueSceneUI> room = RescueSceneUI::Instance();
        return room && room->IsTalkRunning();
    });
    driver.Wait(6);
    EXPECT_EQ(driver.TextOf("talkContent"), "") << "typed behind the question";
    driver.Tap("allowBtn");
    driver.WaitUntil("the first line", [&] { return !driver.TextOf("talkContent").empty(); }, 10);
}
