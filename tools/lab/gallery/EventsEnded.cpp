// Event windows and pre-level panels whose countdown runs out while they stand open: the end's words take the
// countdown's place, its pill and clock gone with its figures.
#include "lab/Gallery.h"
#include "lab/gallery/EventWindows.h"

#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

// The window its button opens, then the clock a minute past the event's end.
void EndWhileOpen(Driver& driver, std::string_view window, ActivityType kind) {
    const auto doors = EventWindows::Doors();
    const auto door = std::ranges::find(doors, window, &EventWindows::Door::window);
    if (door == doors.end()) Fail("no door opens {0}", window);
    EventWindows::HomeWithEvent(driver, *door);
    EventWindows::OpenWindow(driver, *door);
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(kind).EndTime + 60'000);
    driver.Wait(2);
}

// Home with the event open, then the clock a minute past its end: its button says so. `before` sets the event's own
// state once it is open.
void EndAtHome(Driver& driver, std::string_view kindName, ActivityType kind, const std::function<void()>& before = {}) {
    const auto doors = EventWindows::Doors();
    const auto door = std::ranges::find(doors, kindName, &EventWindows::Door::kind);
    if (door == doors.end()) Fail("no door of {0}", kindName);
    EventWindows::HomeWithEvent(driver, *door);
    if (before) before();
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(kind).EndTime + 60'000);
    driver.Wait(2);
}

// The pre-level window of the player's next level with the event's panel among its pages, then the clock a minute
// past the event's end. `before` sets the event's own state once it is open.
void EndUnderPreLevel(Driver& driver, std::string_view kindName, ActivityType kind,
                      const std::function<void()>& before = {}) {
    const auto doors = EventWindows::Doors();
    const auto door = std::ranges::find(doors, kindName, &EventWindows::Door::kind);
    if (door == doors.end()) Fail("no door of {0}", kindName);
    EventWindows::HomeWithEvent(driver, *door);
    if (before) before();
    UIMgr::Instance()->ShowGameStart(PlayerData::MaxUnlockLevelId());
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(2);
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(kind).EndTime + 60'000);
    driver.Wait(2);
}

}

SCREEN(BalloonRaceEndedWhileOpen) { EndWhileOpen(driver, "BalloonRaceMainAlert", ActivityType::BalloonRace); }
SCREEN(CumulativeWinsEndedWhileOpen) { EndWhileOpen(driver, "CumulativeWinsMainAlert", ActivityType::CumulativeWins); }
SCREEN(PiggyBankEndedWhileOpen) { EndWhileOpen(driver, "PiggyBankMainAlert", ActivityType::PiggyBank); }
SCREEN(Rescue24EndedWhileOpen) { EndWhileOpen(driver, "Rescue24Alert", ActivityType::Rescue24); }

SCREEN(BalloonRacePanelEnded) { EndUnderPreLevel(driver, "BalloonRace", ActivityType::BalloonRace); }
SCREEN(CumulativeWinsPanelEnded) { EndUnderPreLevel(driver, "CumulativeWins", ActivityType::CumulativeWins); }
// Three platforms up when the climb's time runs out.
SCREEN(ClimbPanelEnded) {
    EndUnderPreLevel(driver, "DreamAdventure", ActivityType::DreamAdventure, [] {
        ActivityData& events = PlayerData::GetActivityData();
        events.DreamAdventureState = DreamAdventure::kClimbing;
        events.DreamAdventureWinStreakCount = 3;
        events.SaveData();
    });
}

// The first stage passed and its chest not claimed when the run ends: the button stays, its end label where its time
// stood, until a tap hands the chest out.
SCREEN(BalloonDogButtonEnded) {
    EndAtHome(driver, "BalloonDog", ActivityType::BalloonDog, [] {
        ActivityData& events = PlayerData::GetActivityData();
        events.BalloonDogStageIdx = 2;
        events.SaveData();
    });
}

// The challenge's day ends with its tiers open, on a Friday of its days: the end's words where the countdown stood.
SCREEN(CoinChallengeEndedWhileOpen) {
    driver.SetClock(DateTime(2027, 3, 12, 9).Stamp());
    driver.LaunchToEventButton(ActivityType::CoinChallenge, "CoinChallengeBtn", 25);
    driver.Tap("MainSceneUI/CoinChallengeBtn");
    driver.WaitForWindow("CoinChallengeAlert");
    driver.Wait(1);
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(ActivityType::CoinChallenge).EndTime + 60'000);
    driver.Wait(2);
}

// Not on the climb yet, its pre-level panel offers the join: what the climb asks, above the button.
SCREEN(ClimbPanelToJoin) {
    const auto doors = EventWindows::Doors();
    const auto door = std::ranges::find(doors, "DreamAdventure", &EventWindows::Door::kind);
    if (door == doors.end()) Fail("no door of the climb");
    EventWindows::HomeWithEvent(driver, *door);
    UIMgr::Instance()->ShowGameStart(PlayerData::MaxUnlockLevelId());
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(2);
}
