#include "engine/core/Fault.h"
#include "game/level/difficulty/AbilityScoreMgr.h"

void AbilityScoreMgr::EnterLv(int) { NOT_BUILT(); }
void AbilityScoreMgr::Launch() { NOT_BUILT(); }
