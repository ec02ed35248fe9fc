// The saved counts of the two daily sign-ins.
#pragma once

#include "engine/core/Fields.h"
#include "game/core/PaidPeriods.h"

struct DailySignData {
    int toatalSignCount = 0;
    int weekSignCount = 0;  // days signed in the cycle of seven
    int monthSignCount = 0; // and in the cycle of thirty
    int64_t lastSignTime = 0;
    bool firstSignWeekDEnd = false; // the first seven days were completed
    PaidPeriods paidDays;           // the local days signed, so that no clock turned back signs one again
    // The local days signed while the clock stood ahead of them, whose gifts were paid then: the streaks leave them
    // out until the clock truly reaches each, which then counts without paying again.
    PaidPeriods aheadDays;

    void SaveData();
    RECORD(DailySignData);
};

struct NewDailySignData {
    int weekSignCount = 0;
    int64_t lastSignTime = 0;
    PaidPeriods paidDays; // the game's days signed
    // The game's days signed while the clock stood ahead of them, as the daily sign-in keeps its own.
    PaidPeriods aheadDays;

    void SaveData();
    RECORD(NewDailySignData);
};
