#include "engine/core/Fault.h"
#include "game/shop/WeekGiftMgr.h"

void WeekGiftMgr::TryUnlockNextDay() { NOT_BUILT(); }
