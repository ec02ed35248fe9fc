/*
 * Brings the game to one of three starting places and then writes the same lost-ball state over
 * the player's data, so callers get equal event fields and coins whichever place they chose.
 */
#include "lab/gallery/SampleSaves.h"

#include "game/level/logic/LevelLogic.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"
#include "lab/LevelPlay.h"

namespace SampleSaves {

void SuperColorBallLost(Driver& driver, Opened where) {
    if (where == Opened::InTheLevelGivenUp) {
        LevelPlay::Open(driver, "31");
        LevelLogic::Instance()->HideChess();
        LevelSceneUI::Instance()->FailHideUI();
    } else if (where == Opened::AtHome) {
        driver.SaveAtSecondRoom(31);
        driver.Launch();
        driver.WaitForHome();
        driver.Wait(1);
    } else {
        driver.SaveReturningPlayer(31);
        driver.OpenStage();
    }
    // Written after the opening above, so that these values land on top of whatever it loaded or
    // changed.
    ActivityData& events = PlayerData::GetActivityData();
    events.activityInfos[int(ActivityType::SuperColor)].State = ActivityInfo::kOpen;
    events.activityInfos[int(ActivityType::WinningStreak)].State = ActivityInfo::kOpen;
    events.SuperColorState = 1;
    events.SuperColorWinStreakCount = 0;
    events.SuperColorHasFailedAfterActivation = true;
    events.WinningStreakCount = 0;
    PlayerData::SetGoldCoin(5000);
}

}
