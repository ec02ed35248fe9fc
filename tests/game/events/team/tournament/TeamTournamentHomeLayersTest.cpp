// The tournament window covers the whole screen: the home screen behind it is not drawn while it stands, and is back
// when its help page stands in its place and once it has closed.
#include "game/events/team/tournament/TeamTournamentWindows.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/ui/widgets/ButtonEx.h"
#include "lab/Gallery.h"

#include <gtest/gtest.h>

namespace {

bool HomeShown() { return MainScene::Instance()->mainSceneUI->rootObj->ActiveInHierarchy(); }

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
