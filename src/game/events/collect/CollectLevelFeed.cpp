// What a won level gives the collect events: the red gloves it collected, or else the planes it made; never both.
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/launch/GameMgr.h"

namespace {

bool FeedCollected(const LevelWin& win, CollectActivityType type, int& counter) {
    if (counter <= 0) return false;
    ActivityMgr::AddCollectActivityItems(type, win.multiplier * counter);
    counter = 0;
    return true;
}

bool FeedRedGloves(const LevelWin& win) {
    return FeedCollected(win, CollectActivityType::R, GameMgr::clearRedJewelCountInOneLevel);
}
bool FeedPlanes(const LevelWin& win) {
    return FeedCollected(win, CollectActivityType::P, GameMgr::generatePlaneCountInOneLevel);
}

ACTIVITY_HOOKS({.type = ActivityType::CollectRed, .feedLevel = &FeedRedGloves});
ACTIVITY_HOOKS({.type = ActivityType::CollectPlane, .feedLevel = &FeedPlanes});

}
