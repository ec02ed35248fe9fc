// The two mission events' windows at their last look: the run over with stages done and nothing collected, the
// button at home opens the window, which collects what is left by itself, the end's words where its countdown stood.
#include "lab/Gallery.h"
#include "lab/MissionsAtHome.h"

#include "engine/core/DateTime.h"
#include "game/core/kinds/ActivityType.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <functional>
#include <string>

namespace {

// A player on level 40 on a Monday the missions open, their content fetched on earlier visits and their guides seen,
// with both buttons in the column.
void HomeWithTheMissions(Driver& driver) {
    driver.SetClock(DateTime(2026, 3, 2, 9).Stamp());
    MissionsAtHome::Open(driver);
}

// A second past the run's end, the button's last look, until `shown` holds.
void LastLook(Driver& driver, ActivityType type, const std::string& name, const std::function<bool()>& shown) {
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(type).EndTime + 1000);
    driver.Wait(2);
    driver.Tap("MainSceneUI/" + name + "Btn");
    driver.WaitForWindow(name + "MainAlert");
    driver.WaitUntil("the last look", shown, 10);
}

}

// Three of the first event's stages done: their boxes open one after another.
SCREEN(Mission1LastLook) {
    HomeWithTheMissions(driver);
    MissionsAtHome::CompleteFirstEventStage(2);
    LastLook(driver, ActivityType::Mission1, "Mission1", [] { return true; });
    driver.Wait(1.5f);
}

// Every stage of the second event done: its boxes fill with their drops.
SCREEN(Mission2LastLook) {
    HomeWithTheMissions(driver);
    MissionsAtHome::CompleteSecondEvent();
    LastLook(driver, ActivityType::Mission2, "Mission2", [] { return true; });
    driver.Wait(1.5f);
}
