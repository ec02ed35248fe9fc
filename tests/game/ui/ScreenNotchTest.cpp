// Below a notch, every full-screen window keeps its title bar, its close button and the top of its content clear of
// it: each goes down by the notch's height once, whether the screen's frame or the window's own code lowers it.
#include "engine/core/Format.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/player/DebugSetting.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Gallery.h"

#include <gtest/gtest.h>

// Named, as the tests of a folder are compiled together.
namespace screen_notch {

struct NotchCase {
    const char* screen; // a screen of the gallery, or the end of a window's path
    const char* window;
    const char* content; // a part at the top of the window's content that shows in every state
};

// The windows built on the full-screen frame: some lower their content themselves, the others leave it to the frame.
constexpr NotchCase kScreens[] = {
    {"TeamBattleTeams", "TeamBattleAlert", "_content"},
    {"TeamTreasureRunning", "TeamTreasureAlert", "_content"},
    {"TeamTournamentTeams", "TeamTournamentAlert", "_content"},
    {"Mission1MainAlert", "Mission1MainAlert", "TimeRow"},
    {"Mission2MainAlert", "Mission2MainAlert", "TimeRow"},
    {"LadderTierList", "LadderTierAlert", "_contentObj"},
    {"MysteriousPalace", "MysteriousPalaceMainAlert", "m_contentTrans"},
    {"BalloonDogMainAlert", "BalloonDogMainAlert", "countdown"},
    {"BalloonRaceMainAlert", "BalloonRaceMainAlert", "TimeRow"},
    {"CumulativeWinsMainAlert", "CumulativeWinsMainAlert", "TimeRow"},
    {"OneOnOneAlert", "OneOnOneAlert", "rootContent"},
    {"LevelSelectView", "LevelSelectView", "rect"},
};

struct Tops {
    float title = 0, close = 0, content = 0;
};

Tops TopsOf(Driver& driver, const NotchCase& screen) {
    const auto top = [&](const char* part) {
        const Ref<Node> found = driver.Find(Format("{0}/{1}", screen.window, part));
        EXPECT_TRUE(found) << screen.window << " has no " << part;
        return found ? driver.ScreenRectOf(found).Max().y : 0.0f;
    };
    return {top("Title"), top("Close"), top(screen.content)};
}

class ScreenNotch : public testing::TestWithParam<NotchCase> {};

// The window opens once on a screen without a notch and again, with the same data, below one of 84 units.
TEST_P(ScreenNotch, TheTitleTheCloseButtonAndTheContentGoDownByTheNotchOnce) {
    const NotchCase& screen = GetParam();
    Driver driver({.size = {1080, 2340}});
    Gallery::Open(driver, screen.screen);
    const Ref<BaseAlert> first = driver.WaitForWindow(screen.window);
    const std::string key = first->uiKey;
    const Tops clear = TopsOf(driver, screen);
    UIMgr::Instance()->CloseAlert(first);
    driver.WaitForWindowToClose(screen.window);

    constexpr int kNotch = 84;
    const int mode = std::exchange(QVConst::kDebugMode, 0);
    DebugSetting::debugLiuhai = kNotch;
    ASSERT_EQ(ScreenU::GetNotchHeight(), kNotch);
    UIMgr::Instance()->ShowAlert(key);
    driver.WaitForWindow(screen.window);
    const Tops notched = TopsOf(driver, screen);
    DebugSetting::debugLiuhai = 0;
    QVConst::kDebugMode = mode;

    // The screen is as wide as the layout, so its units are pixels.
    EXPECT_NEAR(clear.title - notched.title, kNotch, 1) << "the title bar";
    EXPECT_NEAR(clear.close - notched.close, kNotch, 1) << "the close button";
    EXPECT_NEAR(clear.content - notched.content, kNotch, 1) << "the content";
}

INSTANTIATE_TEST_SUITE_P(FullScreenWindows, ScreenNotch, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<NotchCase>& info) { return std::string(info.param.window); });

} // namespace screen_notch
