// The levels won on each of the last days played, which the ability score reads.
#pragma once

#include "engine/core/Fields.h"

struct DatePassLvData {
    int64_t Date = 0;
    int lvCount = 0;
    RECORD(DatePassLvData);
};
