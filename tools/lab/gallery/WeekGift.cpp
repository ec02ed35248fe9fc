// The week gift as a player meets its end: bought in a week its row opens it, two of its days unlocked and left, and
// the window opened once its two weeks are over.
#include "lab/Gallery.h"
#include "lab/Script.h"

#include "engine/core/DateTime.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivityMgr.h"
#include "game/events/gifts/WeekGiftWindows.h"
#include "game/shop/WeekGiftMgr.h"

namespace {

void OpenFromHome(Driver& driver) {
    driver.Tap("MainSceneUI/WeekGiftBtn");
    driver.WaitForWindow("WeekGiftAlert");
    driver.Wait(1);
}

}

// Bought on a Friday and its first day collected; the next two days unlocked at home and not collected; back a
// minute after the end: the window collects the two by itself, the end's words where the countdown stood.
SCREEN(WeekGiftEndedCollectsTheDaysLeft) {
    driver.SetClock(DateTime(2026, 3, 6, 9).Stamp());
    driver.LaunchToEventButton(ActivityType::WeekGift, "WeekGiftBtn", 45);
    Script::Run(driver, "dismiss 5");
    OpenFromHome(driver);
    driver.Tap("WeekGiftAlert/priceText");
    driver.Tap("Row/confirmBtn");
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("PayResultAlert");
    driver.Wait(3); // the pack's flight; the sale closed the window
    OpenFromHome(driver);
    driver.Tap("WeekGiftAlert/_claimBtn#1");
    driver.WaitUntil("day 1", [] { return WeekGiftMgr::IsDayRewardClaimed(1); }, 3);
    driver.Wait(2);
    driver.Tap("WeekGiftAlert/_closeBtn");
    driver.WaitForWindowToClose("WeekGiftAlert");
    for (int day = 2; day <= 3; ++day) {
        driver.PauseAndResume(24 * 3600);
        driver.WaitUntil("the next day", [day] { return WeekGiftMgr::IsUnlockedDay(day); }, 5);
    }
    driver.PauseAndResume(double(WeekGiftMgr::GetWeekGiftEndTime() + 60'000 - TimeU::Now()) / 1000);
    driver.Wait(2);
    driver.Tap("MainSceneUI/WeekGiftBtn");
    const auto gift = driver.WaitForWindow("WeekGiftAlert").As<WeekGiftAlert>();
    // The last of the two marked, and a mission's tip that the coins brought gone from over the title.
    driver.WaitUntil(
        "the days collected",
        [&] {
            return gift && gift->_topUpBonusItems.at(2)->_completeGo->ActiveSelf() &&
                   !ActivityMgr::IsShowingMissionTips;
        },
        3);
    driver.Wait(0.3f);
}
