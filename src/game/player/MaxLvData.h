// How far the levels and the story are released.
#pragma once

#include "engine/core/Fields.h"

// A limit, and the time from which it applies.
struct MaxLvData {
    int MaxLevel = 0;
    int MaxStoryMap = 0;
    std::string OpenTime;
    RECORD(MaxLvData);
};

// One entry of the release schedule.
struct RemoteMaxLvCfg {
    std::string V; // the lowest app version it applies to
    int L = 0;     // the last level
    int S = 0;     // the last decoration scene
    std::string T; // when it opens

    std::string ToString() const { return Format("{0}_{1}_{2}_{3}", V, L, S, T); }
    RECORD(RemoteMaxLvCfg);
};

struct MaxLvJson {
    std::vector<RemoteMaxLvCfg> MaxLvArr;
    RECORD(MaxLvJson);
};
