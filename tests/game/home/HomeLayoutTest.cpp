// The home screen's main buttons grow with the screen's height, from 0.9 at 1920 to 1 from 2300 on; the tab bar stands
// clear of the banner on every shape.
#include "lab/Driver.h"

#include "game/ads/ADMgr.h"
#include "game/social/TeamAlert.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"

#include <gtest/gtest.h>

namespace {

struct Band {
    int height;
    float scale;
    float bottomDrop;
};

class HomeLayout : public testing::TestWithParam<Band> {};

TEST_P(HomeLayout, ScalesTheMainButtonsAndLowersTheFootByTheScreensBand) {
    Driver driver({.size = {1080, GetParam().height}});
    driver.SaveAtSecondRoom(3);
    driver.Launch();
    driver.WaitUntil("the home screen", [] { return MainScene::Instance() && MainScene::Instance()->isReady; });
    driver.Wait(1);
    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    EXPECT_NEAR(screen->mainBtnScale, GetParam().scale, 1e-4);
    EXPECT_NEAR(screen->bottomHubPos.y - screen->bottomHub->LocalPosition().y, GetParam().bottomDrop, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Heights, HomeLayout,
                         testing::Values(Band{2400, 1, 0}, Band{2300, 1, 0}, Band{2110, 0.95f, 18},
                                         Band{1920, 0.9f, 36}));

// On a tablet the fitter shrinks the tab bar and the tabs' pages while the banner keeps its height: the bar rises
// by what it loses, on every tab, and the team tab's Join with it.
class TabBarOverBanner : public testing::TestWithParam<Vec2Int> {};

TEST_P(TabBarOverBanner, EveryTabKeepsTheBarsTabsClearOfTheBannerAndJoinAboveTheBar) {
    Driver driver({.size = GetParam()});
    driver.LaunchToHome(70); // banners show from level 60
    driver.Wait(2);
    ASSERT_TRUE(ADMgr::Instance()->isCanShowBanner());
    for (const char* tab : {"TeamTab", "RankTab", "ShopTab", "CardTab", "HomeTab"}) {
        SCOPED_TRACE(tab);
        driver.Tap(std::string(tab) + "/Hit");
        driver.Wait(2);
        const Ref<Node> banner = driver.Find("AdvertBanner");
        ASSERT_TRUE(banner && banner->ActiveInHierarchy());
        const Rect advert = driver.ScreenRectOf(banner->Child(0));
        // The bar's back reaches a little under the banner; its tabs never do.
        for (const char* each : {"TeamTab", "RankTab", "ShopTab", "CardTab", "HomeTab"}) {
            const Rect button = driver.ScreenRectOf(driver.Find(std::string("Bar/Hub/Tabs/") + each));
            EXPECT_GE(button.y, advert.Max().y) << each << " at " << button.y;
        }
    }
    // Join, on the team tab before teams, stands above the bar's top line.
    driver.Tap("TeamTab/Hit");
    driver.Wait(2);
    const Ref<TeamAlert> team = UIMgr::Instance()->GetAlert<TeamAlert>(TeamAlert::kKey);
    ASSERT_TRUE(team && team->unlockInfo->joinBtn->node->ActiveInHierarchy());
    const Rect join = driver.ScreenRectOf(team->unlockInfo->joinBtn->node);
    const Rect line = driver.ScreenRectOf(driver.Find("MainSceneBottomUI/Bar/Hub/BannerLine"));
    EXPECT_GE(join.y, line.Max().y);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TabBarOverBanner,
                         testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}));

}
