// A won level moves the battle pass on by the difficulty's multiplier.
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"

namespace {

bool FeedBattlePass(const LevelWin& win) {
    ActivityMgr::AddBattlePassActivityItems(win.multiplier);
    return true;
}

ACTIVITY_HOOKS({.type = ActivityType::BattlePass, .feedLevel = &FeedBattlePass});

}
