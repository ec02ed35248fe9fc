// The game's one clock, and the calendar questions of the live events. Times are stamps: milliseconds since 1970 UTC.
// Weekdays run from 1 (Monday) to 7 (Sunday). A `time` argument below 1 means now.
#pragma once

#include "engine/core/DateTime.h"

namespace TimeU {

inline constexpr int64_t kMsPerSecond = 1000;
inline constexpr int64_t kMsPerMinute = 60 * kMsPerSecond;
inline constexpr int64_t kMsPerHour = 60 * kMsPerMinute;
inline constexpr int64_t kMsPerDay = 24 * kMsPerHour;
// The game's days, weeks and months turn at this hour, UTC.
inline constexpr int kTurnHour = 8;

inline int64_t ServerTimeTicks = -1;  // the time service's stamp; below 1 while unknown
inline double ValidStartGameTime = 0; // the real time at which it arrived
inline int DevAddSeconds = 0;         // the developer's shift of the clock, saved; ignored by release builds
// The largest shift either way: the saved shift is a 32-bit count of seconds (some 68 years).
inline constexpr int64_t kMaxDevShiftSeconds = 2'147'483'647;

// The time service's answer once the launch has it, else the device's UTC clock; development builds add the
// developer's shift. Nothing holds it above the device's clock: what stops a clock turned back from paying twice is
// the record of what each period paid (PaidPeriods), and a timer whose start lies ahead of the clock starts again.
int64_t Now();
DateTime DateTimeNow();
DateTime DateTimeUtcNow();
// Always the device's clock.
DateTime DateTime_Now();
DateTime DateTime_UtcNow();

// Asks the time service, once and without retry.
void GetServerTime();

// The developer's time shift, which survives a restart. A total beyond kMaxDevShiftSeconds either way is refused:
// the shift stays as it was and the answer is false. Release builds refuse every shift.
bool AddDevTime(int64_t seconds);
bool SetDevTime(int64_t seconds);
void ResetDevTime();

// Moves the game's clock as if `ms` had passed at once, the way a test or the lab travels in time: the device's clock
// and the corrected server time move together, so Now moves by `ms` whichever it reads, back as well as forward.
// Saves nothing. A player who turns the device's clock moves only WallClock.
void Travel(int64_t ms);
// Travels so that Now answers `stamp`.
void TravelTo(int64_t stamp);
// A UTC moment written as "2026-03-01T07:59:00Z", "2026-03-01 07:59" or "2026-03-01"; nothing for any other text.
std::optional<int64_t> ParseUtcStamp(std::string_view text);
// "2026-03-01T07:59:00Z".
std::string UtcStampText(int64_t stamp);
// Where a clock move written as text leads from `now`: "+3d", "-2h", "+1d12h", "+90s" and "+30m" move by that much;
// "08:00" (or "08:00:30") goes forward to the next moment the UTC clock shows it; a UTC moment as ParseUtcStamp reads
// it goes there. Nothing for any other text.
std::optional<int64_t> ClockTarget(std::string_view text, int64_t now);

inline int64_t GetTimestamp(int64_t ticks) { return DateTime(ticks).Stamp(); }
inline DateTime Stamp2DataUtcTime(int64_t stamp) { return DateTime::FromStamp(stamp); }
// Local time, by the zone's offset at that moment.
DateTime Stamp2DataTime(int64_t stamp);
// Local time, by the zone's offset now.
DateTime getDateTime(int64_t stamp);
std::string getStr();
std::string GetEasyDate();

// By the local calendar.
bool isSameDay(int64_t time1, int64_t time2);
// Positive when time1 is the later.
int GetDateDays(int64_t time1, int64_t time2);
// By days that begin at the hour `utc`.
bool isUTCSameDay(int64_t time1, int64_t time2, int utc = kTurnHour);
bool isUTCNextDay(int64_t from, int64_t to, int utc = kTurnHour);

int GetDateWeekDay(bool isUtc, int64_t time = -1);
inline int GetDateWeekDay(DateTime date) { return date.WeekDay(); }

// Weekly windows. Start and end are those of the window that began last, so the end may have passed.
// Wherever isTicks is set the result is in DateTime ticks.
bool IsInCertainTimesOfWeek(bool isUtc, int startDay, int startHour, int endDay, int endHour, int64_t time = -1);
int64_t GetCertainTimesOfWeekStartTime(bool isUtc, int startDay, int startHour, int endDay, int endHour, bool isTicks,
                                       int64_t time = -1);
int64_t GetCertainTimesOfWeekEndTime(bool isUtc, int startDay, int startHour, int endDay, int endHour, bool isTicks,
                                     int64_t time = -1);

// Windows of `duration` hours every `interval` hours. Start and end are 0 before the first.
bool IsInPeriodicOpenTime(int64_t startTicks, int interval, int duration, DateTime nowDate = {});
int64_t GetPeriodicOpenStartTime(int64_t startTicks, int interval, bool isTicks, DateTime nowDate = {});
int64_t GetPeriodicOpenEndTime(int64_t startTicks, int interval, int duration, bool isTicks, DateTime nowDate = {});

// The next turn, in ticks.
int64_t GetDayEndTime(int hour, int64_t time = -1);
int64_t GetMonthEndTime(int hour, int64_t time = -1);
// This week's Monday at `hour`, as a stamp, even when that is still ahead.
int64_t GetWeekStartTime(int hour);
// Whether the stamp's date lies before the last Friday before today.
bool IsBeforeLastFriday(int64_t stamp);

// Both ends count. The texts are UTC, and one that is no date throws.
bool IsInTwoTimeIntervals(std::string_view startTime, std::string_view endTime, int64_t time = -1);
// Here only a negative time means now.
bool IsInTwoTimeIntervals(int64_t startTime, int64_t endTime, int64_t time = -1);

} // namespace TimeU

// Days that turn at initRefreshTime and every 24 hours after it.
namespace TimeUE {

// The first turn at or after `time`.
int64_t getNextRefreshTimeDay(int64_t time, int64_t initRefreshTime);
bool isNeedRefreshDay(int64_t lastRefreshTime, int64_t nowTime, int64_t initRefreshTime);

} // namespace TimeUE
