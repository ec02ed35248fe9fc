// The events' help pages whose prompt tells the player to tap to continue: once their panels are in, a tap on the
// prompt closes the page, as the back key does.
#include "engine/animation/Animator.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/BalloonRaceWindows.h"
#include "game/events/dream_adventure/DreamAdventureAlert.h"
#include "game/events/dream_adventure/DreamAdventureClimb.h"
#include "game/events/dream_adventure/DreamAdventureWindows.h"
#include "game/events/one_on_one/OneOnOneAlert.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/Script.h"
#include "lab/gallery/EventWindows.h"
#include "tests/game/events/races/WonRace.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace {

struct Page {
    // The window's name serves three ends: the failure message, the wait for closing and the name
    // of the test case, so it must be unique and made of letters, digits or underscores.
    const char* window;
    // Opens the page the player's way and answers its prompt.
    std::function<Ref<Node>(Driver&)> open;
};

// Returns the prompt's node with the page open. An empty node means the event could not start,
// which the test reports as a failure instead of tapping.
Ref<Node> BalloonRaceHelp(Driver& driver) {
    Script::Run(driver, WonRace::QuietHome(WonRace::kBalloonRace));
    if (!ActivityMgr::TryStartBRRace(false, true)) return {};
    ActivityMgr::EnterBalloonRaceActivity({}, {}, false, true);
    driver.WaitForWindow("BalloonRaceMainAlert");
    driver.Wait(1);
    driver.Tap("BalloonRaceMainAlert/m_helpBtn");
    return driver.WaitForWindow("BalloonRaceHelpAlert").As<BalloonRaceHelpAlert>()->tapToContinue->node;
}

Ref<Node> ClimbRules(Driver& driver) {
    Script::Run(driver, "open home:60; event open DreamAdventure; wait 3");
    if (!DreamAdventure::StartClimb()) return {};
    // The climb's window is opened directly, with its open type set in the callback, and the rules
    // are then reached through its info button.
    UIMgr::Instance()->ShowAlert<DreamAdventureAlert>(
        DreamAdventureAlert::kKey,
        Unowned([](Ref<DreamAdventureAlert> climb) { climb->SetOpenType(DreamAdventureOpenType::StaticProcess); }),
        {.openAnimation = 0, .showBlackBgType = 1});
    driver.WaitForWindow("DreamAdventureAlert");
    driver.Wait(1);
    driver.Tap("DreamAdventureAlert/infoBtn");
    // The prompt is taken as the last entry of aniObjs, so this depends on the order of that list:
    // an entry added after it would move the tap elsewhere.
    return driver.WaitForWindow("DreamAdventureInfoAlert").As<DreamAdventureInfoAlert>()->aniObjs.back();
}

Ref<Node> DuelGuide(Driver& driver) {
    const auto doors = EventWindows::Doors();
    // The door is looked up by its window's name. It supplies both the home with the event running
    // and the way to open the window.
    const auto door = std::ranges::find(doors, std::string_view("OneOnOneGuideAlert"), &EventWindows::Door::window);
    if (door == doors.end()) return {};
    EventWindows::HomeWithEvent(driver, *door);
    EventWindows::OpenWindow(driver, *door);
    return driver.WaitForWindow("OneOnOneGuideAlert").As<OneOnOneGuideAlert>()->tapToContinue->node;
}

}

class HelpPage : public testing::TestWithParam<Page> {};

TEST_P(HelpPage, ATapOnItsTapToContinueClosesItOnceItHasCome) {
    const Page& page = GetParam();
    Driver driver;
    const Ref<Node> prompt = page.open(driver);
    ASSERT_TRUE(prompt) << page.window;
    // Finding the window is not enough, since its panels are still coming in; the four seconds let
    // them finish before the tap.
    driver.Wait(4);
    // The rectangle is measured after the wait, so the tap lands where the prompt has come to
    // rest.
    driver.TapAt(driver.ScreenRectOf(prompt).Center());
    driver.WaitForWindowToClose(page.window, 5);
}

INSTANTIATE_TEST_SUITE_P(, HelpPage,
                         testing::Values(Page{"BalloonRaceHelpAlert", BalloonRaceHelp},
                                         Page{"DreamAdventureInfoAlert", ClimbRules},
                                         Page{"OneOnOneGuideAlert", DuelGuide}),
                         [](const testing::TestParamInfo<Page>& info) { return std::string(info.param.window); });
