#include "lab/Gallery.h"

#include "game/core/DebugMgr.h"
#include "game/core/TimeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/SpinAlert.h"
#include "game/ui/windows/UIMgr.h"

namespace {

void SavePlayerWithSpinsUsed(Driver& driver, int used) {
    driver.SaveReturningPlayer(25);
    SpinData data;
    data.todayAdSpinCount = used;
    data.jackpotNum = 1;
    data.lastDayRefreshTime = TimeU::Now();
    data.SaveData();
}

Ref<SpinAlert> OpenWheel(Driver& driver) {
    driver.LaunchToHome(25);
    PlayerData::RefreshSpinData();
    UIMgr::Instance()->ShowAlert(SpinAlert::kKey);
    const Ref<SpinAlert> wheel = driver.WaitForWindow("SpinAlert").As<SpinAlert>();
    driver.Wait(1);
    return wheel;
}

}

// The wheel at rest, with its free spin.
SCREEN(SpinWheel) { OpenWheel(driver); }

// Turning fast, its segments dimmed under the blur.
SCREEN(SpinWheelTurning) {
    const Ref<SpinAlert> wheel = OpenWheel(driver);
    wheel->OnClickSpin();
    driver.Wait(2);
}

// Stopped on the jackpot, its reward on show.
SCREEN(SpinWheelJackpot) {
    DebugMgr::IsSpinDebug = true;
    const Ref<SpinAlert> wheel = OpenWheel(driver);
    wheel->OnClickSpin();
    driver.Wait(11.5f);
    DebugMgr::IsSpinDebug = false;
}

// The wheel's button at home, with its red dot while the free spin is unused.
SCREEN(SpinWheelHomeButton) {
    driver.SaveReturningPlayer(25);
    PlayerData::GetActivityData().SetActivityState(ActivityType::Spin, ActivityInfo::kOpen);
    PlayerData::GetActivityData().SaveData();
    driver.LaunchToHome(25);
    driver.Wait(3);
}

// Three spins of the period used: three lamps lit, and the video spin offered.
SCREEN(SpinWheelLamps) {
    SavePlayerWithSpinsUsed(driver, 3);
    OpenWheel(driver);
}

// The sixth spin collected: the last lamp lights and the gift box opens over the home screen.
SCREEN(SpinWheelBox) {
    SavePlayerWithSpinsUsed(driver, 5);
    const Ref<SpinAlert> wheel = OpenWheel(driver);
    DebugMgr::IsSpinAdDebug = true;
    wheel->OnClickSpin();
    driver.Wait(11);
    wheel->OnGetRewardBtnClick();
    DebugMgr::IsSpinAdDebug = false;
    driver.Wait(3);
}

// After the first spin's reward has flown to its lamp: the box's tip tells how many spins are left to open it.
SCREEN(SpinWheelBoxTip) {
    DebugMgr::IsSpinDebug = true;
    const Ref<SpinAlert> wheel = OpenWheel(driver);
    wheel->OnClickSpin();
    driver.Wait(11);
    wheel->OnGetRewardBtnClick();
    DebugMgr::IsSpinDebug = false;
    driver.Wait(2.2f);
}
