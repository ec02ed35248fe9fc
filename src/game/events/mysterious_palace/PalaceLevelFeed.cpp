// The palace's row of hooks: its check, the picks that a won level gives it, the wipe of a fresh start, and the board
// of a run ended ahead of the clock, put aside and given back.
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mysterious_palace/PalaceStage.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

bool FeedPicks(const LevelWin& win) {
    if (!GameMgr::IsActivityDownloaded(ActivityType::MysteriousPalace)) return false;
    ActivityMgr::NotifyMysteriousPalaceSuccess(win.multiplier, ActivityMgr::isDoubleReward);
    return true;
}

ACTIVITY_HOOKS({.type = ActivityType::MysteriousPalace,
                .check = &ActivityMgr::CheckMysteriousPalaceActivity,
                .feedLevel = &FeedPicks,
                .freshStart = &ActivityMgr::ClearMysteriousPalaceData,
                .putsAside = &PalaceRunBoard::PutAside,
                .takesBack = &PalaceRunBoard::TakeBack});

}

void ActivityMgr::NotifyMysteriousPalaceSuccess(int count, bool isDouble) {
    MPGottenPickCount = count;
    IsMPGottenPickDouble = isDouble;
    ActivityData& data = PlayerData::GetActivityData();
    data.MPPickCount += count * DoubleFactor();
    data.SaveData();
    ObserverMgr::notifyObserver("MysteriousPalace_PickCountUpdate");
}
