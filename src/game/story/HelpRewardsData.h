// The saved state of the recurring gift of the decoration story.
#pragma once

#include "engine/core/Fields.h"
#include "game/core/PaidPeriods.h"

struct HelpRewardsData {
    int state = 0;           // 0 new, 1 waiting for the first, 4 due, 2 presented, 3 claimed
    int64_t rewardsTime = 0; // when the wait began or the gift fell due
    int EnterLvTimes = 0;    // level starts counted towards the next gift
    int rewardsIndex = 0;
    int totalGetTimes = 0;
    PaidPeriods giftDays; // the local days on which a gift fell due, so that no clock turned back brings one again

    void SaveData();
    RECORD(HelpRewardsData);
};
