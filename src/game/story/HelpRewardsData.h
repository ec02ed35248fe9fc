// The saved state of the recurring gift of the decoration story.
#pragma once

#include "engine/core/Fields.h"

struct HelpRewardsData {
    int state = 0;           // 0 new, 1 waiting for the first, 4 due, 2 presented, 3 claimed
    int64_t rewardsTime = 0; // when the wait began or the gift fell due
    int EnterLvTimes = 0;    // level starts counted towards the next gift
    int rewardsIndex = 0;
    int totalGetTimes = 0;

    void SaveData();
    RECORD(HelpRewardsData);
};
