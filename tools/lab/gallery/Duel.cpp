// The one-on-one race once it is over: its window won, its prize waiting to be claimed, or lost; and its banner on the
// next level's start as the race ends there.
#include "lab/DuelOver.h"
#include "lab/Gallery.h"
#include "lab/Script.h"

#include "engine/core/Fault.h"
#include "engine/os/Display.h"
#include "game/events/ActivityMgr.h"
#include "game/events/one_on_one/OneOnOneAlert.h"
#include "game/events/one_on_one/OneOnOneView.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"

#include <cmath>

namespace {

// On a day the race's own rule offers it, joined on a level's start, and `energy` won in the level: back home after
// the race's end, its button opens the window on the result, the end's words where its countdown was. The player's
// own build throughout, as a player meets it: no switchboard, so no developer's panel on the way home.
void RaceOver(Driver& driver, int energy, bool won, bool open = true) {
    driver.LaunchToHome(40);
    Script::Run(driver, "dismiss 20");
    if (!PlayerData::GetActivityData().IsActivityOpening(ActivityType::OneOnOne)) Fail("the race is not offered");
    DuelOver::HomeAfterTheEnd(driver, energy);
    // What the clock's turn brings up passes too; the race's own result, put back, shows again from its button.
    Script::Run(driver, "dismiss 10");
    if (!open) return;
    driver.Tap("MainSceneUI/OneOnOneBtn");
    const Ref<OneOnOneAlert> race = driver.WaitForWindow("OneOnOneAlert").As<OneOnOneAlert>();
    const Ref<ButtonEx> ending = won ? race->claimBtn : race->continueBtn;
    driver.WaitUntil("the result", [&] { return driver.ReachablePoint(ending->node).has_value(); }, 20);
    driver.Wait(1);
}

}

// Won by far.
SCREEN(DuelOverWithItsPrize) { RaceOver(driver, 5000, true); }

// Nothing won in the level: the rival's energy, grown by the clock, is ahead.
SCREEN(DuelOverLost) { RaceOver(driver, 0, false); }

// Home's button once the race is over, before its window is opened: open on a win, ended on a loss, the title alone.
SCREEN(DuelButtonOverWon) { RaceOver(driver, 5000, true, false); }
SCREEN(DuelButtonOverLost) { RaceOver(driver, 0, false, false); }

// The race ends while the player stands on the next level's start: its banner there says so where its clock was.
SCREEN(DuelOverOnThePreLevelBanner) {
    driver.LaunchToHome(40);
    Script::Run(driver, "dismiss 20");
    if (!OneOnOneView::Join(true)) Fail("the race would not start");
    ActivityMgr::AddOneOnOneItems(40);
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    Script::Run(driver, "dismiss 10");
    driver.Tap("MainSceneUI/startBtn");
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(2);
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(ActivityType::OneOnOne).EndTime - 2'000);
    driver.Wait(3);
    // The banners take turns: the duel's, come to rest in the middle.
    float lastX = -1;
    int still = 0;
    driver.WaitUntil(
        "the duel's banner in the middle",
        [&] {
            const Ref<Node> words = driver.Find("GameStartAlert/txtFinished");
            if (!words || !words->ActiveInHierarchy()) return false;
            const float x = driver.ScreenRectOf(words).Center().x;
            still = std::abs(x - lastX) < 0.5f ? still + 1 : 0;
            lastX = x;
            return still >= 10 && std::abs(x - Display::Size().x / 2.0f) < 40;
        },
        30);
}
