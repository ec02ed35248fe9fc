// What a won level gives the collect events: the red gloves it collected, or else the planes it made; never both.
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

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

void Check() { ActivityMgr::CheckCollectActivity(false); }

// Both events walk one ladder, so a fresh start of either begins it again at its first stage.
void FreshStart() {
    // With the stage kept of the run let go last (CollectRules.cpp).
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    if (openings.kept.erase("CollectActivity")) PlayerData::SetOpeningsKept(openings);
    ActivityData& data = PlayerData::GetActivityData();
    data.CollectActivityLv = 0;
    data.CollectActivityNum = 0;
    for (const ActivityType type : {ActivityType::CollectRed, ActivityType::CollectPlane})
        data.activityRewards.erase(int(type));
    ActivityMgr::curCollectLevel = ActivityMgr::curCollectNum = ActivityMgr::curCollectTargetNum = 0;
    ActivityMgr::curCollectRewardVo = nullptr;
    ActivityMgr::curCollectRewards.clear();
    ActivityMgr::ResetCollectActivity();
}

// A run met again past its end is let go by the events' own check, which keeps its stage for the period's next run;
// its chests were given as they were reached, so that end pays nothing twice.
ACTIVITY_HOOKS({.type = ActivityType::CollectRed,
                .check = &Check,
                .feedLevel = &FeedRedGloves,
                .freshStart = &FreshStart,
                .settlesRunsMetAgain = true});
ACTIVITY_HOOKS({.type = ActivityType::CollectPlane,
                .check = &Check,
                .feedLevel = &FeedPlanes,
                .freshStart = &FreshStart,
                .settlesRunsMetAgain = true});

}
