// While the advert banner shows, the windows that keep room for it keep enough on every screen shape: a tablet's
// fitter shrinks a window while the banner keeps its height, and the missions' lists end above it.
#include "engine/core/Format.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/core/AlertName.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/balloon_dog/BalloonDogWindows.h"
#include "game/events/card/RequestCardWithSelectionAlert.h"
#include "game/events/mission/Mission1Windows.h"
#include "game/events/mission/Mission2Windows.h"
#include "game/events/one_on_one/OneOnOneAlert.h"
#include "game/events/piggy_bank/PiggyBankWindows.h"
#include "game/player/PlayerData.h"
#include "game/shop/RemoveAdsAlert.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>

namespace banner_room {

// One window to test: the name its node carries once open, the call that opens it, and the parts
// to measure inside it.
struct Opening {
    const char* window;
    std::function<void()> open;
    std::vector<const char*> parts; // what must stand clear of the banner: a column, or "name/*", for what it holds
};

// The foot of a part, or of the lowest thing a column lays out.
float FootOf(const Driver& driver, const Ref<Node>& part, bool children) {
    // Screen y grows upwards, so a rect's y is its lower edge and Max().y its upper one.
    float foot = driver.ScreenRectOf(part).y;
    if (children || part->GetComponent<ColumnLayout>()) {
        // The part's own rect is dropped here, as what it holds may end above or below it. With no
        // active child the result stays at the largest float.
        foot = std::numeric_limits<float>::max();
        for (const Ref<Node>& child : part->Children()) {
            // A hidden child still has a rect, which would otherwise pull the foot down to
            // something the player can't see.
            if (!child->ActiveSelf()) continue;
            foot = std::min(foot, driver.ScreenRectOf(child).y);
            // A card that draws itself in a moved inner root stands where that root stands.
            if (children && child->ChildCount() > 0 && child->Child(0)->ActiveSelf())
                foot = std::min(foot, driver.ScreenRectOf(child->Child(0)).y);
        }
    }
    return foot;
}

// The parameter is the screen size, handed to the driver before launch.
class WindowsOverBanner : public testing::TestWithParam<Vec2Int> {};

TEST_P(WindowsOverBanner, KeepTheirLowestPartsClearOfTheBanner) {
    // Drawing is switched on only when BANNER_PICTURES is set, as the measurements need layout
    // alone; its value is the folder the pictures go to.
    Driver driver({.draw = std::getenv("BANNER_PICTURES") != nullptr, .size = GetParam()});
    driver.LaunchToHome(70); // banners show from level 60
    ASSERT_TRUE(ADMgr::Instance()->isCanShowBanner());
    // Permission to show the banner does not mean its node is up yet, so the test waits for it
    // before opening a window.
    driver.WaitUntil("the banner", [&] {
        const Ref<Node> banner = driver.Find("AdvertBanner");
        return banner && banner->ActiveInHierarchy();
    });
    // Builds an opener for either mission's help, which differ only in their key. The key is kept
    // as a view, so its text must outlive the list of openings; both uses pass class constants.
    const auto missionHelp = [](std::string_view key) {
        return [key] {
            UIMgr::Instance()->ShowAlert<MissionHelpAlert>(
                key, Unowned([](Ref<MissionHelpAlert> help) { help->ShowNormal({}); }));
        };
    };
    // Each name serves both to wait for the window and as the root of the path to its parts, so it
    // must match the node's name exactly. Event windows switch their activity on before they are
    // shown.
    const std::vector<Opening> openings = {
        {"RemoveAdsHelpAlert",
         [] {
             UIMgr::Instance()->ShowAlert<RemoveAdsHelpAlert>(
                 RemoveAdsHelpAlert::kKey, Unowned([](Ref<RemoveAdsHelpAlert> help) { help->ShowNormal({}); }));
         },
         {"Hint"}},
        {"RequestCardHelpAlert",
         [] {
             UIMgr::Instance()->ShowAlert<RequestCardHelpAlert>(
                 RequestCardHelpAlert::kKey, Unowned([](Ref<RequestCardHelpAlert> help) { help->ShowNormal(); }));
         },
         {"Steps", "Tap"}},
        {"Mission1MainAlert",
         [] {
             ActivitySwitchboard::Open(ActivityType::Mission1);
             UIMgr::Instance()->ShowAlert(Mission1MainAlert::kKey);
         },
         {"_layout"}},
        {"Mission2MainAlert",
         [] {
             ActivitySwitchboard::Open(ActivityType::Mission2);
             UIMgr::Instance()->ShowAlert(Mission2MainAlert::kKey);
         },
         {"_layout"}},
        {"Mission1HelpAlert", missionHelp(Mission1MainAlert::kHelpKey), {"_laytouGroup", "_tapToContinue"}},
        {"Mission2HelpAlert", missionHelp(MissionHelpAlert::kKey2), {"_laytouGroup", "_tapToContinue"}},
        {"BalloonDogMainAlert",
         [] {
             ActivitySwitchboard::Open(ActivityType::BalloonDog);
             UIMgr::Instance()->ShowAlert(BalloonDogMainAlert::kKey);
         },
         {"TipPanel"}},
        {"OneOnOneGuideAlert",
         [] {
             ActivitySwitchboard::Open(ActivityType::OneOnOne);
             UIMgr::Instance()->ShowAlert(OneOnOneGuideAlert::kKey);
         },
         {"tapToContinue"}},
        {"PiggyBankInfoAlert",
         [] {
             ActivitySwitchboard::Open(ActivityType::PiggyBank);
             UIMgr::Instance()->ShowAlert(PiggyBankInfoAlert::kKey);
         },
         {"tapToContinue"}},
        {"Merge6EndlessGiftAlert",
         [] {
             // Two activities are switched on for this window, where the other event windows need
             // one.
             ActivitySwitchboard::Open(ActivityType::Merge6);
             ActivitySwitchboard::Open(ActivityType::EndlessGift6);
             UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge6EndlessGift());
         },
         {"content/*"}},
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.window);
        opening.open();
        const Ref<BaseAlert> window = driver.WaitForWindow(opening.window);
        // Leaves time for the entrance to play out, so that the parts are measured where they come
        // to rest.
        driver.Wait(2.5f);
        // Looked up afresh for each window: one that hid the banner would fail here instead of
        // being measured against a banner nobody sees.
        const Ref<Node> banner = driver.Find("AdvertBanner");
        ASSERT_TRUE(banner && banner->ActiveInHierarchy());
        const Rect advert = driver.ScreenRectOf(banner->Child(0));
        if (const char* folder = std::getenv("BANNER_PICTURES"))
            driver.SavePicture(Format("{0}/{1}_{2}x{3}.png", folder, opening.window, GetParam().x, GetParam().y));
        for (const char* part : opening.parts) {
            std::string name = part;
            const bool children = name.ends_with("/*");
            if (children) name.resize(name.size() - 2);
            const Ref<Node> found = driver.Find(Format("{0}/{1}", opening.window, name));
            ASSERT_TRUE(found) << part;
            const Rect place = driver.ScreenRectOf(found);
            const float foot = FootOf(driver, found, children);
            // Half a pixel is allowed for rounding: with the banner's top at 200, a foot at 199.5
            // passes and one at 199 fails.
            EXPECT_GE(foot, advert.Max().y - 0.5f) << part << "'s foot at " << foot;
            // Guards the other end, as a part lifted clear of the banner could be pushed off the
            // top of the screen.
            EXPECT_LE(place.Max().y, float(GetParam().y)) << part;
        }
        // The next window opens only after this one is gone, so no two overlap while being
        // measured.
        UIMgr::Instance()->CloseAlert(window);
        driver.WaitForWindowToClose(opening.window);
    }
}

// A 9:16 phone, a taller 9:20 phone and a 3:4 tablet.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowsOverBanner,
                         testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}));

}

namespace banner_room {

// The ticket missions' help draws its rows closer on a phone's screen, yet each row's picture stays clear of the next.
TEST(MissionHelp, TheRowsOfTheTicketMissionsHelpStandApart) {
    Driver driver;
    // Level 40 is below the banner's level 60, so the rows are measured without it.
    driver.LaunchToHome(40);
    UIMgr::Instance()->ShowAlert<MissionHelpAlert>(MissionHelpAlert::kKey2,
                                                   Unowned([](Ref<MissionHelpAlert> help) { help->ShowNormal({}); }));
    const Ref<MissionHelpAlert> help = driver.WaitForWindow("Mission2HelpAlert").As<MissionHelpAlert>();
    driver.Wait(2.5f);
    // Stops the test on a different row count, since the loop below would otherwise compare fewer
    // pairs or none unnoticed.
    ASSERT_EQ(help->_aniObjs.size(), 4u);
    // Four rows give three neighbouring pairs, so the loop ends one short of the last row.
    for (size_t row = 0; row + 1 < help->_aniObjs.size(); ++row) {
        const Rect upper = driver.ScreenRectOf(help->_aniObjs[row]->Child(0));
        const Rect lower = driver.ScreenRectOf(help->_aniObjs[row + 1]->Child(0));
        // Rows run from the top down: the upper picture's lower edge may touch the lower one's top
        // but not pass it.
        EXPECT_GE(upper.y, lower.Max().y) << "row " << row;
    }
}

}
