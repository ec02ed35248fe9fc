// The dates of the holidays that the events' looks keep, worked out for any year: the movable feasts from the date
// of Easter, the spring festival from the moon, and the holidays that fall on a weekday of their month. Dates are
// midnights, UTC, of the day the holiday falls on where it is kept.
#pragma once

#include "engine/core/DateTime.h"
#include "game/core/kinds/ActivityType.h"

#include <span>
#include <string_view>

namespace Holidays {

// Easter Sunday, by the Gregorian calendar.
DateTime Easter(int year);
// The first day of Lent, 46 days before Easter; carnival ends on the day before it, Shrove Tuesday.
DateTime AshWednesday(int year);
// The first day of the lunar new year, as China keeps it (UTC+8): the day of the new moon that falls between
// 21 January and 20 February.
DateTime LunarNewYear(int year);
// The `nth` (from 1) `weekDay` (1 Monday to 7 Sunday) of the month.
DateTime NthWeekDay(int year, int month, int weekDay, int nth);
// Mother's Day on its second Sunday of May, Thanksgiving on the fourth Thursday of November.
DateTime MothersDay(int year);
DateTime Thanksgiving(int year);

// The game days a holiday covers in a year: from the day turn (08:00 UTC) of its first day to the turn after its
// last, as every daily rule of the game counts them.
struct GameDays {
    int64_t start = 0, end = 0;
};

// A holiday that an event's look keeps: the look is worn over the holiday's game days in every year it runs.
struct KeptHoliday {
    ActivityTheme look = ActivityTheme::None;
    std::string_view name;
    DateTime (*firstDay)(int year) = nullptr;
    int days = 1;
    // For carnival, the first day of Lent: its game day is no longer carnival's.
    DateTime (*lentBegins)(int year) = nullptr;

    GameDays In(int year) const;
};

// Every look that keeps a holiday, with its rule.
std::span<const KeptHoliday> KeptByLooks();
// Null for a look that keeps no holiday (a season's, a festival's of the game's own).
const KeptHoliday* KeptBy(ActivityTheme look);

}
