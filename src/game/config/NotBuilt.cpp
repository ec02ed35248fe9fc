/*
 * Answers a level request with null, whatever the other arguments are.
 */
#include "engine/core/Fault.h"
#include "game/config/ConfigMgr.h"

void ConfigMgr::GetLevelConfig(int, LevelCallback callback, bool) {
    NOT_BUILT();
    callback(nullptr);
}
