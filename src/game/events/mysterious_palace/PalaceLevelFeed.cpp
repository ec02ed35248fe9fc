// A won level gives the mysterious palace picks, once its content is here.
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

bool FeedPicks(const LevelWin& win) {
    if (!GameMgr::IsActivityDownloaded(ActivityType::MysteriousPalace)) return false;
    ActivityMgr::NotifyMysteriousPalaceSuccess(win.multiplier, ActivityMgr::isDoubleReward);
    return true;
}

ACTIVITY_HOOKS({.type = ActivityType::MysteriousPalace, .feedLevel = &FeedPicks});

}

void ActivityMgr::NotifyMysteriousPalaceSuccess(int count, bool isDouble) {
    MPGottenPickCount = count;
    IsMPGottenPickDouble = isDouble;
    ActivityData& data = PlayerData::GetActivityData();
    data.MPPickCount += count * DoubleFactor();
    data.SaveData();
    ObserverMgr::notifyObserver("MysteriousPalace_PickCountUpdate");
}
