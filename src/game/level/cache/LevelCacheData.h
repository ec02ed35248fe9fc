// The unfinished level, saved so that it can be resumed.
#pragma once

#include "engine/core/Callback.h"

class LevelCacheData {
public:
    static void ForceSave();
};
