// The start windows of the two races: the line for the way the last race ended, the spent "show it" flag, and a close
// that lets the next pop-up come.
#include "game/config/HomeTables.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/balloon_race/BalloonRaceWindows.h"
#include "game/events/cumulative_wins/CumulativeWinsWindows.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// One race's row in the table, so a single test body can drive both start windows through the same
// steps.
struct StartCase {
    std::string_view window;
    std::string_view key;
    // Points at the live flag in ActivityMgr, so a write through it changes the game's own state.
    bool* showPic;
    void (*endedAs)(int robotsOrPlace); // 0: the robots won, 1-3: the player's place
    // Text ids indexed by the same number that endedAs takes: entry 0 for the robots' win, entries
    // 1 to 3 for the player's places.
    std::array<std::string_view, 4> lines;
};

// The number indexes the array unchecked, so it must stay within 0 to 3: 2 picks PlayerWins2.
void BalloonEnded(int how) {
    using enum BalloonRaceStartType;
    ActivityMgr::BRStartType = std::array{RobotsWins, PlayerWins1, PlayerWins2, PlayerWins3}[size_t(how)];
}
void DogsEnded(int how) {
    using enum CumulativeWinsStartType;
    ActivityMgr::CWStartType = std::array{RobotsWins, PlayerWins1, PlayerWins2, PlayerWins3}[size_t(how)];
}

// The balloon race has one line for all three of the player's places, while the cumulative wins
// have a line for each place.
const StartCase kCases[] = {
    {"BalloonRaceStartAlert",
     BalloonRaceStartAlert::kKey,
     &ActivityMgr::ShouldBalloonRaceShowPic,
     &BalloonEnded,
     {"2004306", "2004305", "2004305", "2004305"}},
    {"CumulativeWinsStartAlert",
     CumulativeWinsStartAlert::kKey,
     &ActivityMgr::ShouldCumulativeWinsShowPic,
     &DogsEnded,
     {"2004205", "2004202", "2004203", "2004204"}},
};

TEST(RaceStartWindow, SaysHowTheLastRaceEndedSpendsItsFlagAndLetsTheNextPopUpCome) {
    Driver driver;
    driver.OpenStage();
    // Static, so the observer's lambda reaches it without a capture and the counter outlives this
    // test's body.
    static int nextPops = 0;
    ObserverMgr::addObserver("MainScene_CheckAutoShowAlert", [] { ++nextPops; });
    for (const StartCase& race : kCases) {
        SCOPED_TRACE(race.window);
        *race.showPic = true;
        race.endedAs(0);
        UIMgr::Instance()->ShowAlert(race.key, {.showBlackBgType = kNoMask});
        const Ref<RaceStartAlert> window = driver.WaitForWindow(race.window).As<RaceStartAlert>();
        ASSERT_TRUE(window);
        // Read before the refreshes below, so it is the opening of the window that has to spend
        // the flag.
        EXPECT_FALSE(*race.showPic);
        for (int how = 0; how < 4; ++how) {
            race.endedAs(how);
            window->RefreshUI();
            EXPECT_EQ(window->m_descText->TextId(), race.lines[size_t(how)]) << how;
        }
        // Taken after the refreshes and right before the close, so the exact count of one more
        // belongs to the close alone.
        const int before = nextPops;
        window->OnCloseBtnClick();
        driver.WaitForWindowToClose(race.window);
        EXPECT_EQ(nextPops, before + 1) << "a closed start window lets the next pop-up come";
    }
}

// A race that ended while its event runs is entered from the home queue: its own window, not the start window.
TEST(RaceStartWindow, TheHomeQueueEntersARaceThatHasEnded) {
    Driver driver;
    driver.LaunchToHome(60);
    QVConst::kDebugMode = 0;
    // A non-empty answer means the event did not open yet: it is asked again every 30 frames, at
    // most 20 times.
    for (int frame = 0; frame < 600 && !ActivitySwitchboard::Run("open CumulativeWins").empty(); frame += 30)
        driver.Step(30);
    ASSERT_TRUE(ActivityMgr::TryStartCWRace(false, true));
    // Each pass moves the clock an hour, lets the race catch up, then adds one win for the player.
    // The limit of 24 passes turns a race that never finishes into a failed assertion below
    // instead of an endless loop.
    for (int hour = 0; hour < 24 && !ActivityMgr::IsCWRaceFinished(); ++hour) {
        TimeU::Travel(3600 * 1000);
        ActivityMgr::UpdateCumulativeWinsRaceData();
        ActivityMgr::NotifyCumulativeWinsSuccess();
    }
    ASSERT_TRUE(ActivityMgr::IsCWRaceFinished());
    const Ref<MainScene> home = MainScene::Instance();
    const ActivityPopupKind* dogs = ActivityPopups::Of(ActivityType::CumulativeWins);
    const ActivityListVo* row = ActivityListCFG::getVo(ActivityType::CumulativeWins);
    ASSERT_TRUE(home && dogs && row);
    ASSERT_TRUE(dogs->check(*home));
    EXPECT_TRUE(dogs->run(*home, *row, false));
    const Ref<BaseAlert> window = driver.WaitForWindow("CumulativeWinsMainAlert");
    EXPECT_TRUE(window && window->isFromAutoPopupQueue);
    EXPECT_FALSE(UIMgr::Instance()->GetAlert(CumulativeWinsStartAlert::kKey));
}

}
