// The climb's join window on its cool-down page, after a lost climb: while the cool-down runs, and as an advert watched
// to its end cuts it short and the climb starts again. (At the cool-down's own end the window closes in the same frame
// that puts the end's words in the countdown's place.)
#include "lab/Gallery.h"
#include "lab/gallery/EventWindows.h"

#include "game/config/language/LanguageMgr.h"
#include "game/core/TimeU.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/services/ServiceSheets.h"

#include <algorithm>

namespace {

// A climb lost ten minutes ago, its cool-down of half an hour running: the button opens the cool-down page.
void CoolDownPage(Driver& driver) {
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

}

SCREEN(ClimbCoolDown) { CoolDownPage(driver); }

// The advert's button, the advert watched to its end and closed: the window says the climb can go on where the
// countdown stood, as the climbers are found.
SCREEN(ClimbCoolDownSkippedByAdvert) {
    CoolDownPage(driver);
    driver.Tap("DreamAdventureJoinAlert/AdSkip_CD");
    // A rewarded advert pays only once its bar is full: the player lets it run to its end before closing it.
    driver.WaitUntil("the advert", [&] { return bool(driver.Find("advertCloseBtn")); }, 40);
    driver.Wait(AdvertSheet::kWatchTime + 0.5f);
    driver.Tap("advertCloseBtn");
    driver.WaitUntil("the climb again", [&] { return driver.Shows(LanguageMgr::GetText("2016027")); }, 2);
}
