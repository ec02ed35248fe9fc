// The lab's script steps that a long drive through the campaign leans on: going past the home screen's pop-ups, and
// playing a level from the start window to home again, whichever buttons the windows show on the way.
#include "engine/core/Format.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/storage/Files.h"
#include "game/core/TimeU.h"
#include "game/events/card/CardMgr.h"
#include "game/level/data/LevelText.h"
#include "game/player/PlayerData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/LevelPlay.h"
#include "lab/Script.h"
#include "lab/Workers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// A pop-up that takes no back key (the booster that a level unlocked) is tapped on past: the back key would pass it
// over and ask whether to leave the game, and the step would never see the end of the pop-ups.
TEST(LabSteps, DismissTapsOnPastAPopupThatTakesNoBackKey) {
    Driver driver;
    Script::Run(driver, "open HomeBoosterPick");
    ASSERT_TRUE(driver.Window("FlyRewardActivity"));
    Script::Run(driver, "dismiss 30");
    EXPECT_FALSE(driver.Window("LeaveGameAlert")) << driver.Describe();
    EXPECT_EQ(driver.PopupCount(), 0) << driver.Describe();
}

// Looking at the pop-ups as they go: each is pictured once, by its turn and name, and gone past as dismiss goes; the
// booster's flight, gone by itself while it was looked at, takes no back key meant for it (home would ask to leave).
TEST(LabSteps, LookDismissPicturesEachPopupOnceAndGoesPastIt) {
    Driver driver({.draw = true});
    const std::string folder = Files::CreateTemporaryFolder();
    Script::Run(driver, "open HomeBoosterPick; look-dismiss " + folder + "/seen 30");
    EXPECT_FALSE(driver.Window("LeaveGameAlert")) << driver.Describe();
    EXPECT_EQ(driver.PopupCount(), 0) << driver.Describe();
    EXPECT_THAT(Files::List(folder), testing::ElementsAre("seen-1-FlyRewardActivity.png", "seen-2-RewardFlyAlert.png"));
}

// A pop-up whose back key does nothing (a card pack waiting to be torn open) is tapped on past too, instead of being
// pressed back until the step gives up.
TEST(LabSteps, DismissTapsOnPastAPopupThatIgnoresTheBackKey) {
    Driver driver({.now = TimeU::ParseUtcStamp("2026-03-02T12:00:00Z")});
    Script::Run(driver, "open CardAlbumPage");
    CardMgr::Instance()->ShowOpenCardPackAlert(std::vector<int>{3}, 1, {}, {}, true);
    driver.WaitForWindow("OpenCardPackAlert");
    Script::Run(driver, "dismiss 30");
    EXPECT_FALSE(driver.Window("OpenCardPackAlert")) << driver.Describe();
}

// A finished cup's window, whose only way on is its claim (the back key passes it by while its close is hidden), is
// tapped on past by the claim when a later launch brings it.
TEST(LabSteps, DismissClaimsAFinishedCupThatTakesNoBackKey) {
    const std::string folder = Files::CreateTemporaryFolder();
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = folder});
                  Script::Run(driver,
                              "open home:38; event open LevelCup; tap startBtn; window GameStartAlert; "
                              "tap playSmallButton; win-board; tap tapToContinueButton; window LevelSucessAlert; "
                              "tap continueSmallBtn_A2; scene MainScene; dismiss 90");
              }),
              0);
    Driver driver({.dataFolder = folder, .now = TimeU::ParseUtcStamp("2027-03-14T12:00:00Z")});
    Script::Run(driver, "launch; dismiss 60");
    EXPECT_FALSE(driver.Window("LevelCupAlert")) << driver.Describe();
}

// A board that the bot loses is said to be lost, not held up: its moves ran out, and the next window is the offer.
TEST(LabSteps, WinBoardSaysALostLevelWasLost) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("moves 2\ngoal r 99\ncolors r g b y\nboard\n r g b y r g\n g b y r g b\n"
                                             " b y r g b y\n y r g b y r\n r g b y r g\n g b y r g b\n"));
    try {
        Script::Run(driver, "win-board");
        ADD_FAILURE() << "a level of two moves for 99 pieces was won";
    } catch (const std::exception& failed) {
        EXPECT_THAT(failed.what(), testing::HasSubstr("after 2 moves the level was lost")) << failed.what();
    }
}

// With an advert to offer, the won window's continue is the small button beside it; without one, the big button.
class LabStepsLevel : public testing::TestWithParam<const char*> {};

TEST_P(LabStepsLevel, PlayAndLeaveWonTakeALevelFromItsStartWindowBackHome) {
    Driver driver;
    Script::Run(driver, Format("open home:38; advert-unit * {0}; dismiss 30", GetParam()));
    const int level = PlayerData::MaxUnlockLevelId();
    Script::Run(driver, "tap startBtn; play; win-board; through LevelSucessAlert 60; leave-won; scene MainScene 60");
    EXPECT_EQ(PlayerData::MaxUnlockLevelId(), level + 1);
}

INSTANTIATE_TEST_SUITE_P(Adverts, LabStepsLevel, testing::Values("fill", "nofill"));

// A window whose only way on is a tap anywhere (a completed card set, then its badge) is tapped through by its
// background.
TEST(LabSteps, ThroughTapsOnPastAWindowByItsBackground) {
    Driver driver({.now = TimeU::ParseUtcStamp("2026-03-02T12:00:00Z")});
    Script::Run(driver, "open CardSetComplete");
    ASSERT_TRUE(driver.Window("CardSetCompletedAlert"));
    Script::Run(driver, "through MainSceneUI 30");
    EXPECT_FALSE(driver.Window("CardSetCompletedAlert")) << driver.Describe();
}

// After a won level the home screen's pop-ups come with gaps longer than the step's quiet (the week gift some ten
// seconds after the rest): the step waits for the home screen's walk to end, so the buttons behind are in reach. The
// level won has entered the player in the cup, so its button opens the cup's table.
TEST(LabSteps, DismissWaitsForTheHomeScreensLastPopupAfterALevel) {
    Driver driver;
    Script::Run(driver, "open home:38; event open LevelCup; tap startBtn; window GameStartAlert; tap playSmallButton; "
                        "win-board; tap tapToContinueButton; window LevelSucessAlert; tap continueSmallBtn_A2; "
                        "scene MainScene; dismiss 90");
    Script::Run(driver, "wait 20");
    EXPECT_EQ(driver.PopupCount(), 0) << driver.Describe();
    // The console's panel, open on a development build's return home, leaves the cup's button in reach.
    Script::Run(driver, "tap CupBtn; window LevelCupAlert");
}

// A button left uncovered only along its rim (a developer's gear over the rest of it) loses that rim as it dips under
// the finger, and the release lands beside it: the driver calls such a button out of reach, where a strip wider than
// the dip takes the tap and clicks. The rim's fate at the dip's very edge must not hang on the screen's size.
class LabStepsDip : public testing::TestWithParam<Vec2Int> {};

TEST_P(LabStepsDip, ATapReachesAButtonOnlyWhereItStaysUnderTheFingerAsItDips) {
    Driver driver({.size = GetParam()});
    driver.OpenStage();
    const Ref<Node> canvas = UIMgr::Instance()->GetCanvas(UIOrder::Alert1)->node;
    for (const auto [uncovered, clicks] : {std::pair{0.05f, 0}, {0.3f, 1}}) {
        SCOPED_TRACE(Format("a rim of {0} uncovered", uncovered));
        const Ref<Node> target = Node::Create("Target", canvas);
        target->AddComponent<Image>();
        const Ref<ButtonEx> button = target->AddComponent<ButtonEx>();
        button->SetPressScale(0.9f);
        target->SetSize(Vec2(96));
        int clicked = 0;
        button->OnClick(Unowned([&clicked] { ++clicked; }));
        const Ref<Node> cover = Node::Create("Cover", canvas);
        cover->AddComponent<Image>();
        cover->SetSize(Vec2(120, 96 * (1 - uncovered)));
        cover->SetPosition(target->TransformPoint(Vec3(0, -48 * uncovered, 0)));
        driver.Step();
        EXPECT_EQ(driver.ReachablePoint(target).has_value(), clicks > 0);
        if (clicks > 0) driver.Tap(target);
        EXPECT_EQ(clicked, clicks);
        Destroy(target);
        Destroy(cover);
        driver.Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LabStepsDip, testing::Values(Vec2Int(720, 1280), Vec2Int(1080, 1920)));
