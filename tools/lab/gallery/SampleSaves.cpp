#include "lab/gallery/SampleSaves.h"

#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"

namespace SampleSaves {

void SuperColorBallLost(Driver& driver) {
    driver.SaveReturningPlayer(31);
    driver.OpenStage();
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
