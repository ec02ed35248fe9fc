// The battle pass, met on a later visit: its help page, opened from the pass window's info button.
#include "lab/Gallery.h"

#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

ActivityData& Pass() { return PlayerData::GetActivityData(); }

// A player on level 30 whose earlier visits fetched the pass and walked its tutorial, at home with the season open
// and its button shown.
void HomeWithThePass(Driver& driver) {
    driver.LaunchToEventButton(ActivityType::BattlePass, "BattlePassBtn", 30);
    Pass().SetActivityGuideState(ActivityType::BattlePass, 1);
    Pass().BattlePassLv = Pass().BattlePassShowLv = 3;
    Pass().BattlePassNum = Pass().BattlePassShowNum = 0;
    Pass().SaveData();
    driver.Wait(1);
}

}

// How the pass works: its cards popped in one after another, the player's frame and name style between them.
SCREEN(BattlePassHelp) {
    HomeWithThePass(driver);
    driver.Tap("MainSceneUI/BattlePassBtn");
    const Ref<BattlePassAlert> window = driver.WaitForWindow("BattlePassAlert").As<BattlePassAlert>();
    driver.WaitUntil("the pass at rest", [&] { return !window->IsMasked(); });
    driver.Tap("BattlePassAlert/helpBtn");
    driver.WaitForWindow("BattlePassGuideAlert");
    driver.Wait(2.5f);
}
