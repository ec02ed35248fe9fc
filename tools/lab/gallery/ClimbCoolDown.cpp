// The climb's join window on its cool-down page, after a lost climb, while the cool-down runs. (At its end the window
// closes in the same frame that puts the end's words in the countdown's place.)
#include "lab/Gallery.h"
#include "lab/gallery/EventWindows.h"

#include "game/core/TimeU.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <algorithm>

// A climb lost ten minutes ago, its cool-down of half an hour running: the button opens the cool-down page.
SCREEN(ClimbCoolDown) {
    const auto door = std::ranges::find(EventWindows::Doors(), "DreamAdventure", &EventWindows::Door::kind);
    EventWindows::HomeWithEvent(driver, *door);
    ActivityData& events = PlayerData::GetActivityData();
    events.DreamAdventureState = DreamAdventure::kReady;
    events.DreamAdventureWinStreakCount = 0;
    events.DreamAdventureNextTime = TimeU::Now() + 20 * 60'000;
    events.SaveData();
    driver.Tap("MainSceneUI/DreamAdventureBtn");
    driver.WaitForWindow("DreamAdventureJoinAlert");
    driver.Wait(1);
}
