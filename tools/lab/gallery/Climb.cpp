// The climb's window as its button at home opens it once the climb is over.
#include "lab/Gallery.h"
#include "lab/gallery/EventWindows.h"

#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <algorithm>

// The top reached and its share taken: the window stands at the top, the end's words where its countdown was.
SCREEN(ClimbOverAtTheTop) {
    const auto door = std::ranges::find(EventWindows::Doors(), "DreamAdventure", &EventWindows::Door::kind);
    EventWindows::HomeWithEvent(driver, *door);
    ActivityData& events = PlayerData::GetActivityData();
    events.DreamAdventureState = DreamAdventure::kWinShown;
    events.DreamAdventureWinStreakCount = DreamAdventure::kSteps;
    events.SaveData();
    driver.Tap("MainSceneUI/DreamAdventureBtn");
    driver.WaitForWindow("DreamAdventureAlert");
    driver.Wait(2);
}
