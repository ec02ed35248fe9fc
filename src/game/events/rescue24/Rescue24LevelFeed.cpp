// A won level gives the 24-hour rescue its items while it runs, open or finished.
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

bool IsRescueRunning(const ActivityInfo& info) { return info.State == 1 || info.State == 2; }

// Returns false, giving nothing, when the run is not in State 1 or 2 or its time is up; an end
// time equal to now counts as over.
bool FeedRescueItems(const LevelWin& win) {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(ActivityType::Rescue24);
    if (!IsRescueRunning(info) || info.EndTime <= TimeU::Now()) return false;
    ActivityMgr::AddRescue24Items(win.multiplier);
    return true;
}

ACTIVITY_HOOKS({.type = ActivityType::Rescue24, .feedLevel = &FeedRescueItems});

}

void ActivityMgr::AddRescue24Items(int num) {
    if (!IsRescueRunning(PlayerData::GetActivityData().GetActivityInfo(ActivityType::Rescue24))) return;
    // Overwritten, not summed, and kept without the doubling, which readers apply themselves: 3
    // items at a factor of 2 store 3 here but add 6 to the count.
    Rescue24CollectNum = num;
    Rescue24Data& rescue = PlayerData::GetRescue24Data();
    rescue.SetRescue24ItemCount(rescue.Rescue24ItemCount + DoubleFactor() * num);
}
