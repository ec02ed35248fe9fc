// A won level's race points at home: once the player has started the race, they jump into its button.
#include "game/events/ActivityMgr.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// Taken whether or not the button can play them.
float PresentPointsWon(MainSceneUI& ui, ActivityType type) {
    const int points = ActivityMgr::levelOneOnOneNum;
    if (points < 1 || PlayerData::GetActivityData().OneOnOneState < 1) return 0;
    ActivityMgr::levelOneOnOneNum = 0;
    const bool doubled = ActivityMgr::isDoubleReward;
    if (!ui._TryPlayActsssivityRewards(ui.ActivityBtn(type), points, doubled)) return 0;
    return MainSceneUI::JumpTime(points, doubled);
}

}

ACTIVITY_REWARDS("OneOnOneBtn", &PresentPointsWon);
