// The dates of the holidays that the events' looks keep, worked out for any year: the movable feasts from the date
// of Easter, the spring festival from the moon, and the holidays that fall on a weekday of their month. Dates are
// midnights, UTC, of the day the holiday falls on where it is kept.
#pragma once

#include "engine/core/DateTime.h"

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

}
