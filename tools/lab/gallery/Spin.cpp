#include "lab/Gallery.h"
#include "lab/Script.h"

#include "engine/core/Fault.h"
#include "engine/core/Random.h"
#include "game/core/DebugMgr.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/MissionData.h"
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

// Seeds the draw of the next spin so that it lands on the first segment whose reward `wanted` picks, as the table
// weighs them: the wheel turns and stops as it does for a player who drew it.
void DrawNextSpinOn(const Ref<SpinAlert>& wheel, bool (*wanted)(const RewardConfig&)) {
    int target = -1;
    for (size_t i = 0; i < wheel->wheel.spinRewardVos.size() && target < 0; ++i)
        if (const auto reward = RewardConfig::ParseStr(wheel->wheel.spinRewardVos[i].Reward); reward && wanted(*reward))
            target = int(i);
    if (target < 0) Fail("the wheel has no segment of the reward asked for");
    const SpinData data = PlayerData::GetSpinData();
    for (uint64_t seed = 1; seed < 10'000; ++seed) {
        Random::SetSeed(seed);
        if (wheel->wheel.GetRewardIndex(data, Random::Range(0, 100)) == target) {
            Random::SetSeed(seed);
            return;
        }
    }
    Fail("no seed draws segment {0}", target);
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

// The jackpot collected while the first mission event asks for coins: its tip drops in over the wheel, at rest.
SCREEN(SpinWheelJackpotMissionTip) {
    driver.LaunchToHome(25);
    Script::Run(driver, "dismiss 5; event open Mission1; wait 3");
    const std::vector<OneMissionData>& missions = PlayerData::GetMission1Data().MissionList;
    if (missions.empty()) Fail("the first mission event drew no missions");
    // The run's draw is its period's: where it drew no coin mission, its first mission becomes one.
    if (std::ranges::none_of(missions, [](const OneMissionData& m) { return m.MissionId == int(Mission1Type::Coins); }))
        ActivityMgr::ReplaceMission1(0, int(Mission1Type::Coins));
    PlayerData::RefreshSpinData();
    UIMgr::Instance()->ShowAlert(SpinAlert::kKey);
    const Ref<SpinAlert> wheel = driver.WaitForWindow("SpinAlert").As<SpinAlert>();
    driver.Wait(1);
    DebugMgr::IsSpinDebug = true;
    wheel->OnClickSpin();
    driver.Wait(11.5f);
    DebugMgr::IsSpinDebug = false;
    wheel->OnGetRewardBtnClick();
    driver.WaitForWindow("MissionTipsView");
    driver.Wait(0.6f);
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

// Stopped on the unlimited lives, their time on show under the heart.
SCREEN(SpinWheelUnlimitedLives) {
    SavePlayerWithSpinsUsed(driver, 0);
    const Ref<SpinAlert> wheel = OpenWheel(driver);
    DrawNextSpinOn(wheel,
                   [](const RewardConfig& reward) { return reward.itemId == ItemId::Life && reward.rewardTime > 0; });
    wheel->OnClickSpin();
    if (wheel->rewardIndex < 0 || wheel->wheel.spinRewardVos[size_t(wheel->rewardIndex)].Reward.find("1_0_") != 0)
        Fail("the wheel drew segment {0}, not the unlimited lives", wheel->rewardIndex);
    driver.Wait(11.5f);
}
