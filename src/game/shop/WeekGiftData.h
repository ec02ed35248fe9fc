// The saved state of the week gift.
#pragma once

#include "engine/core/Fields.h"

struct WeekGiftData {
    int WeekGiftActivated = 0; // 1 once bought
    int WeekGiftActivatedPopShown = 0;
    int WeekGiftUnlockedDay = 0; // 0 to 7
    int64_t WeekGiftLastUnlockDate = 0;
    int WeekGiftClaimedDays = 0; // bit day - 1 for each

    void SaveData();
    RECORD(WeekGiftData);
};
