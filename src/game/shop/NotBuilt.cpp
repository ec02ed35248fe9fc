/*
 * Gives two WeekGiftMgr methods bodies that consist of the NOT_BUILT marker.
 */
#include "engine/core/Fault.h"
#include "game/shop/WeekGiftMgr.h"

void WeekGiftMgr::TryUnlockNextDay() { NOT_BUILT(); }
bool WeekGiftMgr::IsDayRewardClaimed(int) {
    NOT_BUILT();
    return false;
}
