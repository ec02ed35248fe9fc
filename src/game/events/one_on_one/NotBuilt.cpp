/*
 * Placeholder bodies for the one-on-one event. Where NOT_BUILT() returns, both loading animations
 * call back at once, so a caller waiting on them can go on.
 */
#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/one_on_one/OneOnOneVsLoading.h"

FIELDS(OneOnOneVsLoading);
void OneOnOneVsLoading::ShowStartAni(Callback<bool> callback) {
    NOT_BUILT();
    callback(true);
}
void OneOnOneVsLoading::ShowFinishAni(Callback<> callback) {
    NOT_BUILT();
    callback();
}

ACTIVITY_NOT_BUILT(ActivityType::OneOnOne);
void ActivityMgr::CheckOneOnOneActivity(bool) { NOT_BUILT(); }
void ActivityMgr::UpdateOneOnOneRobotData(bool) { NOT_BUILT(); }
