// The saved counts of the two daily sign-ins.
#pragma once

#include "engine/core/Fields.h"
#include "game/core/PaidPeriods.h"

#include <vector>

// A day signed while the clock stood ahead of it, with the places of the cycles its gifts paid (the week's 1 to 7 and
// the month's 1 to 30; for the new sign-in, the day of its run); whether it was signed on its date, the clock that
// took it back having been set back; whether it was settled since as a day the clock passed with no launch on it, and
// whether it counted then, taking those places back (only a day signed on its date does).
struct DayPlacesPaidAhead {
    int64_t day = 0; // the day's start
    int week = 0, month = 0;
    bool onItsDate = false;
    bool settled = false, counted = false;
    RECORD(DayPlacesPaidAhead);
};

struct DailySignData {
    int toatalSignCount = 0;
    int weekSignCount = 0;  // days signed in the cycle of seven
    int monthSignCount = 0; // and in the cycle of thirty
    int64_t lastSignTime = 0;
    bool firstSignWeekDEnd = false; // the first seven days were completed
    PaidPeriods paidDays;           // the local days signed, so that no clock turned back signs one again
    // The local days signed while the clock stood ahead of them, whose gifts were paid then: the streaks leave them
    // out until the clock truly reaches each, which then counts as any day signed does.
    PaidPeriods aheadDays;
    // Those of them that the clock has passed since while no launch met them, settled: counted where the place their
    // gift took still waited in the cycle. Only grows, as the copies of a save meet by taking both.
    PaidPeriods aheadCounted;
    // The places in the cycles whose gifts the days signed ahead of the clock paid, once the streaks went back: days
    // of the week (1 to 7) and counts of the month (1 to 30). The sign-in that takes such a place again, on whatever
    // day, pays nothing for it, once, so that the true days give what the honest road's give.
    std::vector<int> weekDaysPaidAhead;
    std::vector<int> monthDaysPaidAhead;
    // Each such day with its own places: a day the clock passed takes its own, not whatever place comes next, and a
    // clock back before a day it counted takes the count back out.
    std::vector<DayPlacesPaidAhead> dayPlacesPaidAhead;
    // The local days signed while a stretch of launches set back before the save's moment stood: once the clock is
    // back past that moment they are none the player had, and leave the streaks.
    PaidPeriods behindDays;

    void SaveData();
    RECORD(DailySignData);
};

struct NewDailySignData {
    int weekSignCount = 0;
    int64_t lastSignTime = 0;
    PaidPeriods paidDays; // the game's days signed
    // The game's days signed while the clock stood ahead of them, and the days of the run (1 to 7) whose gifts they
    // paid, as the daily sign-in keeps its own.
    PaidPeriods aheadDays;
    PaidPeriods aheadCounted;
    std::vector<int> daysPaidAhead;
    std::vector<DayPlacesPaidAhead> dayPlacesPaidAhead;
    PaidPeriods behindDays;

    void SaveData();
    RECORD(NewDailySignData);
};
