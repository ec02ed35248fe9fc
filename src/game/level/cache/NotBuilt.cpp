#include "engine/core/Fault.h"
#include "game/level/cache/LevelCacheData.h"

void LevelCacheData::ForceSave() { NOT_BUILT(); }
