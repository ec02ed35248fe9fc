// The one-on-one race's window once the race is over, its prize waiting to be claimed.
#include "lab/Gallery.h"
#include "lab/Script.h"

#include "engine/core/Fault.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/one_on_one/OneOnOneAlert.h"
#include "game/events/one_on_one/OneOnOneView.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"

// Joined on a level's start and won by far: back home after the race's end, its button opens the window on the win,
// the end's words where its countdown was.
SCREEN(DuelOverWithItsPrize) {
    driver.LaunchToHome(30);
    Script::Run(driver, "event open OneOnOne; dismiss 20");
    if (!OneOnOneView::Join(true)) Fail("the race would not start");
    ActivityMgr::AddOneOnOneItems(5000);
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    driver.WaitUntil(
        "the visit's pop-ups to pass",
        [&] {
            driver.PassTheVisitsOffers();
            return GameMgr::PopAlertOver && driver.IsHomePresented() && driver.PopupNames().empty();
        },
        60);
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(ActivityType::OneOnOne).EndTime + 60'000);
    driver.Wait(2);
    driver.Tap("MainSceneUI/OneOnOneBtn");
    const Ref<OneOnOneAlert> race = driver.WaitForWindow("OneOnOneAlert").As<OneOnOneAlert>();
    driver.WaitUntil("the claim", [&] { return driver.ReachablePoint(race->claimBtn->node).has_value(); }, 20);
    driver.Wait(1);
}
