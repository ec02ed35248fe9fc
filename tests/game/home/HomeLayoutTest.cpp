// The home screen's main buttons grow with the screen's height, from 0.9 at 1920 to 1 from 2300 on; the tab bar stands
// clear of the banner on every shape; the apple harvest's bar hangs under the top bars, below the notch.
#include "lab/Driver.h"

#include "engine/core/DateTime.h"
#include "game/player/ActivityData.h"

#include "game/ads/ADMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/social/TeamAlert.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/buttons/StartGameBtn.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/ui/text/Text_Time.h"
#include "tests/game/events/card/CardAlbumAtHome.h"

#include <gmock/gmock.h>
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

// Adverts bought away at home: the tab bar comes down into the banner's room at once, where a home without the banner
// lays it, rather than stand over an empty strip until the next visit.
class HomeAfterAdvertsBoughtAway : public testing::TestWithParam<Band> {};

TEST_P(HomeAfterAdvertsBoughtAway, LetsTheTabBarDownIntoTheBannersRoom) {
    Driver driver({.size = {1080, GetParam().height}});
    driver.LaunchToHome(70); // banners show from level 60
    driver.WaitUntil("the banner", [] { return ADMgr::Instance() && ADMgr::Instance()->isBannerShowed(); }, 10);
    driver.Wait(1);
    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    const float lifted = screen->bottomHubPos.y - screen->bottomHub->LocalPosition().y;
    ASSERT_LT(lifted, GetParam().bottomDrop - 1) << "the bar stands over the banner";
    PlayerData::SetHasRemoveAds(true);
    ADMgr::Instance()->RemoveAds();
    ObserverMgr::notifyObserver("Iap_PurchaseRemoveAds");
    driver.Wait(0.5f);
    EXPECT_NEAR(screen->bottomHubPos.y - screen->bottomHub->LocalPosition().y, GetParam().bottomDrop, 1e-3);
    const Ref<Node> tabs = MainScene::Instance()->mainSceneUI->mainBottomUI->bottomHub();
    ASSERT_TRUE(tabs);
    EXPECT_NEAR(tabs->LocalPosition().y, screen->bottomHub->LocalPosition().y, 1e-3) << "the tab bar goes with it";
}

INSTANTIATE_TEST_SUITE_P(Heights, HomeAfterAdvertsBoughtAway, testing::Values(Band{2400, 1, 0}, Band{1920, 0.9f, 36}));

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

// Every tab's page stands between the title strip and the tab bar, which rises over the banner: on a phone, a tall
// phone and a tablet, with the banner (level 70) and without it (level 25), no list of a page runs under the bar or
// the banner, each list's first and last rows come whole into a finger's reach, and the banner covers nothing.
struct PageShape {
    Vec2Int size;
    int level;
};

constexpr const char* kPageTabs[] = {"ShopTab", "RankTab", "TeamTab", "CardTab"};

void ExpectEveryPageClear(Driver& driver, std::string_view tab) {
    SCOPED_TRACE(tab);
    EXPECT_THAT(driver.ListsOutOfReach(), testing::IsEmpty());
    EXPECT_THAT(driver.UnderTheBanner(), testing::IsEmpty());
}

class TabPagesOverTheBar : public testing::TestWithParam<PageShape> {};

TEST_P(TabPagesOverTheBar, NoPagesListRunsUnderTheBarOrTheBanner) {
    Driver driver({.size = GetParam().size, .now = DateTime(2026, 3, 2, 12).Stamp()});
    CardAlbumAtHome::Open(driver, GetParam().level);
    driver.Wait(2);
    ASSERT_EQ(ADMgr::Instance()->isCanShowBanner(), GetParam().level >= 60);
    for (const char* tab : kPageTabs) {
        driver.Tap(std::string(tab) + "/Hit");
        driver.Wait(2);
        ExpectEveryPageClear(driver, tab);
        // The other lists of a page: the shop's every offer, the rank's boards of players and of teams.
        if (std::string_view(tab) == "ShopTab") {
            ObserverMgr::notifyObserver("CoinStore_MoreOffer");
            driver.Wait(1);
            ExpectEveryPageClear(driver, "every offer");
        }
        if (std::string_view(tab) == "RankTab")
            for (const char* board : {"playerBtn", "teamBtn"}) {
                driver.Tap(board);
                driver.Wait(1);
                ExpectEveryPageClear(driver, board);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TabPagesOverTheBar,
                         testing::Values(PageShape{{1080, 1920}, 70}, PageShape{{1080, 2340}, 70},
                                         PageShape{{1536, 2048}, 70}, PageShape{{1080, 1920}, 25},
                                         PageShape{{1080, 2340}, 25}, PageShape{{1536, 2048}, 25}));

// A window dragged to another shape while a tab's page shows: the page, the bar and the chosen tab's glow are laid out
// for the new shape at once, as a launch at that shape lays them out, and so are the pages shown after it and home.
struct ShapeDrag {
    Vec2Int from, to;
};

class TabPagesFollowAResize : public testing::TestWithParam<ShapeDrag> {};

TEST_P(TabPagesFollowAResize, ThePageOnShowAndTheBarTakeTheNewShapeAtOnce) {
    const auto [from, to] = GetParam();
    Driver driver({.size = from, .now = DateTime(2026, 3, 2, 12).Stamp()});
    CardAlbumAtHome::Open(driver, 70);
    driver.Wait(2);
    Vec2Int shape = from;
    for (const char* tab : {"ShopTab", "RankTab", "TeamTab", "CardTab", "HomeTab"}) {
        SCOPED_TRACE(tab);
        driver.Tap(std::string(tab) + "/Hit");
        driver.Wait(2);
        shape = shape == from ? to : from;
        driver.Resize(shape);
        driver.Wait(1);
        const Rect advert = driver.ScreenRectOf(driver.Find("AdvertBanner")->Child(0));
        for (const char* each : {"TeamTab", "RankTab", "ShopTab", "CardTab", "HomeTab"}) {
            const Rect button = driver.ScreenRectOf(driver.Find(std::string("Bar/Hub/Tabs/") + each));
            EXPECT_GE(button.y, advert.Max().y) << each << " at " << button.y;
        }
        // The bar's back and the banner's line over it span the screen.
        for (const char* part : {"Back", "BannerLine"}) {
            const Rect across = driver.ScreenRectOf(driver.Find(std::string("MainSceneBottomUI/Bar/Hub/") + part));
            EXPECT_LE(across.x, 0.5f) << part << " begins " << across.x << " px in from the left";
            EXPECT_GE(across.Max().x, float(shape.x) - 0.5f) << part << " ends at " << across.Max().x;
        }
        // The chosen tab's glow lies behind it and behind no other tab.
        const Rect glow = driver.ScreenRectOf(driver.Find("Bar/Hub/Tabs/Select")->Child(0));
        for (const char* each : {"ShopTab", "RankTab", "HomeTab", "TeamTab", "CardTab"}) {
            const float middle = driver.ScreenRectOf(driver.Find(std::string("Bar/Hub/Tabs/") + each)).Center().x;
            EXPECT_EQ(middle > glow.x && middle < glow.Max().x, std::string_view(each) == tab)
                << each << " at " << middle;
        }
        if (std::string_view(tab) != "HomeTab") ExpectEveryPageClear(driver, tab);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TabPagesFollowAResize,
                         testing::Values(ShapeDrag{{1080, 1920}, {1536, 2048}}, ShapeDrag{{1080, 2340}, {1080, 1920}},
                                         ShapeDrag{{1536, 2048}, {1080, 2340}}));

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

// The double time that a harvest stage gives shows its countdown in the tip over the start button, whole on every
// shape, with the banner or without: under the button it stood half under the tab bar on a tall phone, and the
// banner's line over the bar ran through its figures.
struct CountdownShape {
    Vec2Int size;
    bool banner;
};

class DoubleTimeCountdown : public testing::TestWithParam<CountdownShape> {};

TEST_P(DoubleTimeCountdown, StandsClearOfTheTabBarAndTheButtonsCaption) {
    Driver driver({.size = GetParam().size,
                   .now = DateTime(2026, 3, 2, 9, 0).Stamp(),
                   .banner = GetParam().banner,
                   .bannerAtAnyLevel = GetParam().banner});
    driver.LaunchToHome(38);
    driver.WaitUntil("the harvest",
                     [] { return PlayerData::GetActivityData().IsActivityOpening(ActivityType::CollectRed); });
    PlayerData::GetActivityData().LevelDoubleRewardEndTime = TimeU::Now() + 3'600'000;
    ObserverMgr::notifyObserver("MainSceneUI_FlyToLevelBtn", int(ItemId::Item_DoubleTime));
    driver.Wait(1.5f);
    const Ref<MainScene> home = MainScene::Instance();
    const Ref<StartGameBtn> start = home->mainSceneUI->startGameBtn;
    ASSERT_TRUE(start->countdown->ActiveInHierarchy());
    const Rect clock = driver.ScreenRectOf(start->txtCountdown->node);
    const Ref<Node> back = home->mainSceneBottomUI->_bgRect;
    const Rect bar = driver.ScreenRectOf(back->Find("Hit"));
    EXPECT_GE(clock.y, bar.Max().y) << "the countdown's foot at " << clock.y << ", the bar's top at " << bar.Max().y;
    if (const Ref<Node> line = home->mainSceneBottomUI->_bannerLineObj; line->ActiveInHierarchy())
        EXPECT_GE(clock.y, driver.ScreenRectOf(line).Max().y) << "the banner's line runs through it";
    EXPECT_GE(clock.y, driver.ScreenRectOf(start->node->Find("Face")).Max().y) << "over the button's caption";
}

INSTANTIATE_TEST_SUITE_P(Shapes, DoubleTimeCountdown,
                         testing::Values(CountdownShape{{1080, 1920}, false}, CountdownShape{{1080, 2400}, false},
                                         CountdownShape{{1536, 2048}, false}, CountdownShape{{1080, 2400}, true},
                                         CountdownShape{{1536, 2048}, true}));

}
