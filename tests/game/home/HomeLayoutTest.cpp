// The home screen's main buttons grow with the screen's height, from 0.9 at 1920 to 1 from 2300 on; the tab bar stands
// clear of the banner on every shape; the apple harvest's bar hangs under the top bars, below the notch.
#include "lab/Driver.h"

#include "engine/core/DateTime.h"
#include "game/player/ActivityData.h"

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
// by what it loses, on every tab, and the team tab's Join with it. A window dragged to another shape at home is laid
// out again for it.
struct TabShape {
    Vec2Int size;
    Vec2Int launchedAt;
};

class TabBarOverBanner : public testing::TestWithParam<TabShape> {};

TEST_P(TabBarOverBanner, EveryTabKeepsTheBarsTabsClearOfTheBannerAndJoinAboveTheBar) {
    Driver driver({.size = GetParam().launchedAt});
    driver.LaunchToHome(70); // banners show from level 60
    driver.Wait(2);
    if (GetParam().size != GetParam().launchedAt) {
        driver.Resize(GetParam().size);
        driver.Wait(1);
    }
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
                         testing::Values(TabShape{{1080, 1920}, {1080, 1920}}, TabShape{{1080, 2400}, {1080, 2400}},
                                         TabShape{{1536, 2048}, {1536, 2048}}, TabShape{{660, 880}, {660, 880}},
                                         TabShape{{700, 930}, {1080, 1920}}, TabShape{{660, 880}, {1080, 1920}},
                                         TabShape{{1080, 2340}, {700, 930}}));

// The apple harvest's bar stands under the head, coin, life and star bars and the settings, apart from all of them,
// and the notch covers none of it.
struct TopShape {
    Vec2Int size;
    int notch;
};

class HarvestBarUnderTopBars : public testing::TestWithParam<TopShape> {};

TEST_P(HarvestBarUnderTopBars, StandsApartFromEveryTopBarAndBelowTheNotch) {
    // A Monday morning at level 38: the harvest is on.
    Driver driver({.size = GetParam().size, .notch = GetParam().notch, .now = DateTime(2026, 3, 2, 9, 0).Stamp()});
    driver.LaunchToHome(38);
    driver.WaitUntil("the harvest's bar", [&] {
        const Ref<Node> bar = driver.Find("MainSceneUI/CollectActivityBar");
        return PlayerData::GetActivityData().IsActivityOpening(ActivityType::CollectRed) && bar &&
               bar->ActiveInHierarchy();
    });
    driver.Wait(1.5f); // the top group has slid in
    const Rect bar = driver.ScreenRectOf(driver.Find("MainSceneUI/CollectActivityBar"));
    const Vec2 screen{float(GetParam().size.x), float(GetParam().size.y)};
    const Rect notch{0, screen.y - float(GetParam().notch), screen.x, float(GetParam().notch)};
    EXPECT_FALSE(bar.Overlaps(notch)) << "the bar's top at " << bar.Max().y;
    for (const char* each : {"TopHub/Head", "TopHub/CoinBar", "TopHub/LifeBar", "TopHub/StarBar", "TopHub/Setting"}) {
        SCOPED_TRACE(each);
        const Rect top = driver.ScreenRectOf(driver.Find(std::string("MainSceneUI/") + each));
        EXPECT_FALSE(top.Overlaps(notch));
        EXPECT_FALSE(bar.Overlaps(top)) << "the bar's top at " << bar.Max().y << ", the bar's foot at " << top.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HarvestBarUnderTopBars,
                         testing::Values(TopShape{{1080, 1920}, 0}, TopShape{{1080, 2400}, 100},
                                         TopShape{{1536, 2048}, 0}));

}
