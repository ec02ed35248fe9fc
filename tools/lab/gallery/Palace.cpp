// The mysterious palace: its main window on a stage with a gem half dug, on the last stage with
// picks for everything, and complete; the announcement, the window without picks, the help and the last chance.
#include "lab/Gallery.h"

#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/mysterious_palace/PalaceWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kPalace = ActivityType::MysteriousPalace;
constexpr int kPalaceLevel = 60;

ActivityData& PalaceRecord() { return PlayerData::GetActivityData(); }

// Opened as the switchboard opens it, its content fetched first, then set to `stage` with `picks`; a stage below 0
// counts from the end.
void OpenAt(Driver& driver, int stage, int picks) {
    driver.LaunchToHome(kPalaceLevel);
    if (stage < 0) stage += ActivityMgr::GetMPMaxStageCount();
    DebugSetting::HoldEventSwitches(true);
    for (int frame = 0; frame < 600 && !ActivitySwitchboard::Run("open MysteriousPalace").empty(); frame += 30)
        driver.Step(30);
    ActivityData& data = PalaceRecord();
    data.MPStage = stage;
    data.MPStateFlag1 = data.MPStateFlag2 = 0;
    data.MPPickCount = picks;
    data.SaveData();
    ActivityMgr::GenerateMPStage();
}

Ref<MysteriousPalaceMainAlert> Enter(Driver& driver) {
    ActivityMgr::EnterMysteriousPalaceActivity();
    const Ref<MysteriousPalaceMainAlert> window =
        driver.WaitForWindow("MysteriousPalaceMainAlert").As<MysteriousPalaceMainAlert>();
    driver.Wait(1.5f);
    return window;
}

}

// The first stage: a few blocks dug, the first gem in its slot, picks for more.
SCREEN(MysteriousPalace) {
    OpenAt(driver, 0, 12);
    Enter(driver);
}

// The palace's time runs out with its window open: the end's words where the countdown stood.
SCREEN(MysteriousPalaceEnded) {
    OpenAt(driver, 0, 12);
    Enter(driver);
    driver.SetClock(PalaceRecord().GetActivityInfo(kPalace).EndTime + 60'000);
    driver.Wait(2);
}

// The last stage with picks for every block left: the count says MAX and reveal-all is offered.
SCREEN(MysteriousPalaceLastStage) {
    OpenAt(driver, -1, 80);
    Enter(driver);
}

// Every stage done, two rewards still to claim from the row.
SCREEN(MysteriousPalaceComplete) {
    OpenAt(driver, 0, 0);
    PalaceRecord().MPStage = ActivityMgr::GetMPMaxStageCount();
    PalaceRecord().MPRewardFlag = 0b00111;
    PalaceRecord().SaveData();
    Enter(driver);
}

SCREEN(MysteriousPalaceStart) {
    OpenAt(driver, 0, 10);
    UIMgr::Instance()->ShowAlert(MysteriousPalaceStartAlert::kKey);
    driver.WaitForWindow("MysteriousPalaceStartAlert");
    driver.Wait(1);
}

SCREEN(MysteriousPalaceNoPicks) {
    OpenAt(driver, 0, 0);
    Enter(driver);
    UIMgr::Instance()->ShowAlert(MysteriousPalacePickAlert::kKey);
    driver.WaitForWindow("MysteriousPalacePickAlert");
    driver.Wait(1);
}

SCREEN(MysteriousPalaceHelp) {
    OpenAt(driver, 0, 10);
    const Ref<MysteriousPalaceMainAlert> window = Enter(driver);
    window->OnHelpBtnClick();
    driver.WaitForWindow("MysteriousPalaceHelpAlert");
    driver.Wait(3);
}

// After the end with picks left and a reward unclaimed: the close button asks first.
SCREEN(MysteriousPalaceLastChance) {
    OpenAt(driver, 1, 6);
    PalaceRecord().SetActivityEndTime(kPalace, TimeU::Now() + 60'000);
    PalaceRecord().SaveData();
    const Ref<MysteriousPalaceMainAlert> window = Enter(driver);
    driver.MoveClock(120);
    driver.Wait(1);
    window->OnCloseBtnClick();
    driver.WaitForWindow("MysteriousPalaceQuitAlert");
    driver.Wait(1);
}
