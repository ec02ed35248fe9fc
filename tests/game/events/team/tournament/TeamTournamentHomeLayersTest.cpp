// The tournament window covers the whole screen: the home screen behind it is not drawn while it stands, and is back
// when its help page stands in its place and once it has closed.
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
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
