// A won level gives the running one-on-one race the energy the level collected.
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

bool FeedRaceEnergy(const LevelWin& win) {
    if (GameMgr::oneOnOneEnergyCountInOneLevel <= 0) return false;
    ActivityMgr::AddOneOnOneItems(win.multiplier * GameMgr::oneOnOneEnergyCountInOneLevel);
    // Cleared even when the race turned the energy down, so one level's haul is not fed again
    // after the next win.
    GameMgr::oneOnOneEnergyCountInOneLevel = 0;
    return true;
}

ACTIVITY_HOOKS({.type = ActivityType::OneOnOne, .feedLevel = &FeedRaceEnergy});

}

void ActivityMgr::AddOneOnOneItems(int num) {
    ActivityData& data = PlayerData::GetActivityData();
    if (!GameMgr::IsActivityDownloaded(ActivityType::OneOnOne) || !data.IsActivityOpening(ActivityType::OneOnOne) ||
        data.OneOnOneState <= 0)
        return;
    // Home gets the count before doubling, as it passes the doubling on separately. With 15 points
    // and a factor of 2, this holds 15 while the energy grows by 30.
    levelOneOnOneNum = num;
    data.OneOnOneEnergyCount += DoubleFactor() * num;
    data.SaveData();
}
