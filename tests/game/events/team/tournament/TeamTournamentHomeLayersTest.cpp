// The tournament window covers the whole screen: the home screen behind it is not drawn while it stands, and is back
// when its help page stands in its place and once it has closed.
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/events/team/tournament/TeamTournamentWindows.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/ui/widgets/ButtonEx.h"
#include "lab/Gallery.h"

#include <gtest/gtest.h>

namespace {

bool HomeShown() { return MainScene::Instance()->mainSceneUI->rootObj->ActiveInHierarchy(); }

// Pixels a design unit, read from a node of known height.
float PixelsAUnit(const Driver& driver, const Ref<Node>& node) {
    return driver.ScreenRectOf(node).height / node->Size().y;
}

}

TEST(TeamTournamentWindow, HidesTheHomeScreenBehindItAndShowsItForItsHelpAndOnClosing) {
    Driver driver;
    Gallery::Open(driver, "TeamTournamentTeams");
    EXPECT_FALSE(HomeShown());
    driver.Tap("_helpBtn");
    driver.WaitForWindow("TeamTournamentHelpAlert");
    EXPECT_TRUE(HomeShown());
    driver.Tap("TeamTournamentHelpAlert/closeBtn");
    driver.WaitForWindowToClose("TeamTournamentHelpAlert");
    driver.Wait(0.5f);
    EXPECT_FALSE(HomeShown());
    driver.PressBack();
    driver.WaitForWindowToClose("TeamTournamentAlert");
    EXPECT_TRUE(HomeShown());
}

// The rules page reveals its panels one after another behind its mask: a tap meanwhile closes nothing, and once the
// last panel stands, the same tap closes the page.
TEST(TeamTournamentWindow, HelpPageTakesNoTapUntilItsPanelsHaveAppeared) {
    Driver driver;
    Gallery::Open(driver, "TeamTournamentTeams");
    driver.Tap("_helpBtn");
    const Ref<BaseAlert> help = driver.WaitForWindow("TeamTournamentHelpAlert");
    const Ref<TeamTournamentHelpAlert> page = help.As<TeamTournamentHelpAlert>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->mask->ActiveSelf());
    driver.TapAt(driver.ScreenPointOf(page->closeBtn->node));
    driver.Wait(0.3f);
    ASSERT_TRUE(driver.Window("TeamTournamentHelpAlert"));
    driver.WaitUntil("the panels have appeared", [&] { return !page->mask->ActiveSelf(); });
    driver.TapAt(driver.ScreenPointOf(page->closeBtn->node));
    driver.WaitForWindowToClose("TeamTournamentHelpAlert");
}

// The scene above the tournament's bars goes once the event has ended, and its result panel is lower: the bar, the
// tabs and the boards rise to stand under the result, and the member board holds two and a half rows at least.
class TeamTournamentEndedShapes : public testing::TestWithParam<Vec2Int> {};

TEST_P(TeamTournamentEndedShapes, OnceEndedItsBoardsRiseUnderTheResult) {
    Driver driver({.size = GetParam()});
    Gallery::Open(driver, "TeamTournamentEnded");
    driver.Wait(1);
    const Ref<Node> result = driver.Find("TeamTournamentAlert/_finishedObj");
    const Ref<Node> boards = driver.Find("TeamTournamentAlert/_boardsRoot");
    const Ref<Node> members = driver.Find("TeamTournamentAlert/_playerList");
    ASSERT_TRUE(result && boards && members && result->ActiveInHierarchy() && members->ActiveInHierarchy());
    const float unit = PixelsAUnit(driver, result);
    const float gap = (driver.ScreenRectOf(result).Min().y - driver.ScreenRectOf(boards).Max().y) / unit;
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, 20) << "the bar stands right under the result";
    EXPECT_GE(driver.ScreenRectOf(members).height / unit, 2.5f * TeamTournamentAlert::ITEM_HEIGHT);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TeamTournamentEndedShapes,
                         testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}),
                         [](const auto& shape) {
                             return std::to_string(shape.param.x) + "x" + std::to_string(shape.param.y);
                         });
