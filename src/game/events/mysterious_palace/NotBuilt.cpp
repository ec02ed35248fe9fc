/*
 * Answers the palace's reset and unlock-flag calls with NOT_BUILT(), the flag reading 0.
 */
#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"

ACTIVITY_NOT_BUILT(ActivityType::MysteriousPalace);

void ActivityMgr::ResetMysteriousPalaceData() { NOT_BUILT(); }

int64_t ActivityMgr::GetItemUnlockFlag() {
    NOT_BUILT();
    return 0;
}
