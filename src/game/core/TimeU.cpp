/*
 * Answers what time it is and derives dates, weekly and periodic windows and refresh turns from
 * that. GetServerTime sends a request whose answer TakeServerTime stores as a stamp together with
 * the real time of its arrival; Now adds the time elapsed since then, and reads the device's clock
 * while no valid stamp is there. The developer's shift is kept in memory and in the preferences,
 * both written by StoreDevOffset. Weekly questions are reduced to whole hours by HoursBetween,
 * periodic ones by HoursSince.
 */
#include "game/core/TimeU.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/PrefsU.h"
#include "services/time/TimeService.h"

#include <array>
#include <cmath>

namespace TimeU {
namespace {

constexpr char kDevOffsetKey[] = "kDevAddSeconds";
constexpr int kDaysPerWeek = 7;
constexpr int kHoursPerWeek = kDaysPerWeek * 24;
constexpr int kFriday = 5;

bool IsServerTimeKnown() { return ServerTimeTicks >= 1; }

// For dates taken straight from the device's clock. Now adds the shift itself, so a date made from
// Now must not pass through here, or the shift would count twice.
DateTime WithDevOffset(DateTime time) { return DebugMgr::IsReleaseMode() ? time : time.AddSeconds(DevAddSeconds); }

bool StoreDevOffset(int64_t seconds) {
    // The range check comes before the cast to int below, which could not hold a larger value.
    if (DebugMgr::IsReleaseMode() || seconds > kMaxDevShiftSeconds || seconds < -kMaxDevShiftSeconds) return false;
    DevAddSeconds = static_cast<int>(seconds);
    PrefsU::SetInt(kDevOffsetKey, DevAddSeconds);
    return true;
}

void TakeServerTime(const TimeAnswer& answer) {
    if (!answer.error.empty()) return DebugEx::LogErrorFormat("get time failed:{0}", answer.error);

    // Expects a single field: {"time":1700000000000} splits into the name and "1700000000000}",
    // whose last character is then dropped.
    const std::vector<std::string> pieces = Strings::Split(answer.body, ':');
    std::string number(pieces.size() > 1 ? Strings::Trim(pieces[1]) : "");
    if (number.empty()) return DebugEx::LogErrorFormat("GetServerTime Error:{0}", "no time in " + answer.body);

    number.pop_back(); // the closing brace
    // Text that is no number becomes 0, which still counts as unknown, so Now stays on the
    // device's clock.
    ServerTimeTicks = Strings::ParseInt64(number).value_or(0);
    ValidStartGameTime = Time::RealNow();
    if (IsServerTimeKnown())
        DebugEx::LogErrorFormat("get time success, ticks:{0}", ServerTimeTicks);
    else
        DebugEx::LogErrorFormat("get time failed:{0}", answer.body);
}

DateTime DateOrNow(bool isUtc, int64_t time) {
    if (time < 1) return isUtc ? DateTimeUtcNow() : DateTimeNow();
    return isUtc ? Stamp2DataUtcTime(time) : Stamp2DataTime(time);
}

// "3d", "1d12h", "90s": one or more counts, each with its unit.
std::optional<int64_t> ParseSpan(std::string_view text) {
    int64_t total = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t digits = text.find_first_not_of("0123456789", at);
        // Refuses a unit without a count ("d") and a count without a unit ("3d4").
        if (digits == at || digits == std::string_view::npos) return std::nullopt;
        const std::optional<int64_t> count = Strings::ParseInt64(text.substr(at, digits - at));
        // The cap keeps the product below within 64 bits: a million days are 8.64e13 ms.
        if (!count || *count > 1'000'000) return std::nullopt;
        int64_t unit = 0;
        switch (text[digits]) {
        case 'd': unit = kMsPerDay; break;
        case 'h': unit = kMsPerHour; break;
        case 'm': unit = kMsPerMinute; break;
        case 's': unit = kMsPerSecond; break;
        default: return std::nullopt;
        }
        total += *count * unit;
        at = digits + 1;
    }
    if (at == 0) return std::nullopt;
    return total;
}

// "08:00" or "08:00:30", as milliseconds after midnight.
std::optional<int64_t> ParseTimeOfDay(std::string_view text) {
    const std::vector<std::string> parts = Strings::Split(text, ':');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    const std::array<int64_t, 3> limits{24, 60, 60};
    const std::array<int64_t, 3> units{kMsPerHour, kMsPerMinute, kMsPerSecond};
    int64_t total = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        // One or two digits only, so the parse below has a value to dereference.
        const bool allDigits =
            !parts[i].empty() && parts[i].size() <= 2 && parts[i].find_first_not_of("0123456789") == std::string::npos;
        if (!allDigits) return std::nullopt;
        const int64_t value = *Strings::ParseInt64(parts[i]);
        if (value >= limits[i]) return std::nullopt;
        total += value * units[i];
    }
    return total;
}

DateTime DateOrNow(DateTime date) { return date.Ticks() == 0 ? DateTimeUtcNow() : date; }

// With 8 hours, 07:59 on 2 March moves to 23:59 on 1 March and so belongs to that day.
DateTime ShiftedDay(int64_t stamp, int hours) { return Stamp2DataUtcTime(stamp).AddHours(-hours).Date(); }

int64_t AsResult(DateTime time, bool isTicks) {
    if (isTicks) return time.Ticks();
    return time.Ticks() < 1 ? -1 : time.Stamp();
}

// The hours from one point of the week forward to another: 0 to 167.
int HoursBetween(int fromDay, int fromHour, int toDay, int toHour) {
    // The remainder of a negative number is negative in C++, hence the second round. Friday 20:00
    // to Monday 08:00 is -96 - 12 = -108, which becomes 60.
    return (((toDay - fromDay) * 24 + toHour - fromHour) % kHoursPerWeek + kHoursPerWeek) % kHoursPerWeek;
}

int WindowHours(int startDay, int startHour, int endDay, int endHour) {
    const int hours = HoursBetween(startDay, startHour, endDay, endHour);
    // Equal start and end mean a window open all week, not an empty one.
    return hours == 0 ? kHoursPerWeek : hours;
}

DateTime LastWeeklyStart(DateTime time, int startDay, int startHour) {
    // Counts back from midnight. On Wednesday at 10:30 with a Monday 08:00 start, 50 hours have
    // passed, and 10 - 50 = -40 hours from midnight is Monday 08:00.
    return time.Date().AddHours(time.Hour() - HoursBetween(startDay, startHour, time.WeekDay(), time.Hour()));
}

// Whole hours, in single precision; nothing before the start.
std::optional<int> HoursSince(int64_t startTicks, DateTime nowDate) {
    const int64_t elapsed = DateOrNow(nowDate).Ticks() - startTicks;
    if (elapsed < 0) return std::nullopt;
    return static_cast<int>(std::floor(static_cast<float>(static_cast<double>(elapsed) / DateTime::kTicksPerHour)));
}

} // namespace

int64_t Now() {
    const int64_t now =
        IsServerTimeKnown()
            ? ServerTimeTicks + static_cast<int64_t>((Time::RealNow() - ValidStartGameTime) * kMsPerSecond)
            : WallClock::NowMs();
    if (DebugMgr::IsReleaseMode()) return now;
    // 0 also stands for not loaded yet, so a value below 1 is read again; StoreDevOffset writes
    // both places, so a negative shift reads back unchanged.
    if (DevAddSeconds < 1) DevAddSeconds = PrefsU::GetInt(kDevOffsetKey);
    return now + DevAddSeconds * kMsPerSecond;
}

// Now already holds the developer's shift, while DateTime_Now adds it on its own, so each branch
// counts it once.
DateTime DateTimeNow() { return IsServerTimeKnown() ? Stamp2DataTime(Now()) : DateTime_Now(); }
DateTime DateTimeUtcNow() { return IsServerTimeKnown() ? Stamp2DataUtcTime(Now()) : DateTime_UtcNow(); }
DateTime DateTime_Now() { return WithDevOffset(Stamp2DataTime(WallClock::NowMs())); }
DateTime DateTime_UtcNow() { return WithDevOffset(Stamp2DataUtcTime(WallClock::NowMs())); }

void GetServerTime() {
    if (!DebugMgr::IsReleaseMode()) {
        DevAddSeconds = PrefsU::GetInt(kDevOffsetKey);
        // Development builds ask the service only when this preference is set to 1 or more.
        if (PrefsU::GetInt("reqServerTime") < 1) return;
    }
    if (const auto& service = TimeService::Current())
        service->Request(&TakeServerTime);
    else
        TakeServerTime({.body = "", .error = "no time service"});
}

bool AddDevTime(int64_t seconds) {
    // A sum past the range would wrap in 32 bits; both terms are checked before they are added.
    if (seconds > kMaxDevShiftSeconds || seconds < -kMaxDevShiftSeconds) return false;
    return StoreDevOffset(int64_t{DevAddSeconds} + seconds);
}
bool SetDevTime(int64_t seconds) { return StoreDevOffset(seconds); }
void ResetDevTime() { StoreDevOffset(0); }

void Travel(int64_t ms) {
    WallClock::Shift(ms);
    // An unknown stamp must stay as it is: -1 plus 1000 would be 999 and pass for a known one.
    if (IsServerTimeKnown()) ServerTimeTicks += ms;
}

void TravelTo(int64_t stamp) { Travel(stamp - Now()); }

std::optional<int64_t> ParseUtcStamp(std::string_view text) {
    std::string date(Strings::Trim(text));
    if (!date.empty() && (date.back() == 'Z' || date.back() == 'z')) date.pop_back();
    if (const size_t t = date.find_first_of("Tt"); t != std::string::npos) date[t] = ' ';
    const std::optional<DateTime> parsed = DateTime::TryParse(date);
    if (!parsed) return std::nullopt;
    return parsed->Stamp();
}

std::string UtcStampText(int64_t stamp) { return Stamp2DataUtcTime(stamp).ToString("yyyy-MM-ddTHH:mm:ssZ"); }

std::optional<int64_t> ClockTarget(std::string_view text, int64_t now) {
    text = Strings::Trim(text);
    if (text.empty()) return std::nullopt;
    if (text[0] == '+' || text[0] == '-') {
        // The sign is cut off here, and ParseSpan takes digits only, so "+-3d" is refused.
        const std::optional<int64_t> span = ParseSpan(text.substr(1));
        if (!span) return std::nullopt;
        return text[0] == '+' ? now + *span : now - *span;
    }
    // Tried before the full date, which can't be mistaken for it: in "2026-03-01 07:59" the part
    // before the colon is longer than two digits.
    if (const std::optional<int64_t> dayTime = ParseTimeOfDay(text)) {
        const int64_t sinceMidnight = (now % kMsPerDay + kMsPerDay) % kMsPerDay;
        // At 07:00, "08:00" is 1 hour ahead; at 09:00 it is 8 - 9 + 24 = 23. At 08:00 sharp it is
        // 0, which the next line turns into a full day, so the move always goes forward.
        const int64_t ahead = (*dayTime - sinceMidnight + kMsPerDay) % kMsPerDay;
        return now + (ahead == 0 ? kMsPerDay : ahead);
    }
    return ParseUtcStamp(text);
}

DateTime Stamp2DataTime(int64_t stamp) {
    return Stamp2DataUtcTime(stamp).AddMilliseconds(WallClock::ZoneOffsetMs(stamp));
}
// Two stamps compared by GetDateDays get the same offset here, so a change of the zone's offset
// between them doesn't move one against the other.
DateTime getDateTime(int64_t stamp) { return Stamp2DataUtcTime(stamp).AddMilliseconds(WallClock::ZoneOffsetMs(Now())); }
std::string getStr() { return DateTimeNow().ToString("yyyy-M-d H:m:s"); }
std::string GetEasyDate() { return DateTimeUtcNow().ToString("yyMMddHHmmssfff"); }

bool isSameDay(int64_t time1, int64_t time2) { return GetDateDays(time1, time2) == 0; }

int GetDateDays(int64_t time1, int64_t time2) {
    // Both are cut to midnight first, so 23:59 and 00:01 two minutes later are one day apart.
    const int64_t ticks = getDateTime(time1).Date().Ticks() - getDateTime(time2).Date().Ticks();
    return static_cast<int>(ticks / DateTime::kTicksPerDay);
}

bool isUTCSameDay(int64_t time1, int64_t time2, int utc) { return ShiftedDay(time1, utc) == ShiftedDay(time2, utc); }
bool isUTCNextDay(int64_t from, int64_t to, int utc) { return ShiftedDay(from, utc).AddDays(1) == ShiftedDay(to, utc); }

int GetDateWeekDay(bool isUtc, int64_t time) { return DateOrNow(isUtc, time).WeekDay(); }

bool IsInCertainTimesOfWeek(bool isUtc, int startDay, int startHour, int endDay, int endHour, int64_t time) {
    const DateTime date = DateOrNow(isUtc, time);
    // The end hour itself is outside. For Friday 20:00 to Monday 08:00 the window is 60 hours:
    // Sunday 10:00 is hour 38 and inside, Monday 08:00 is hour 60 and outside.
    return HoursBetween(startDay, startHour, date.WeekDay(), date.Hour()) <
           WindowHours(startDay, startHour, endDay, endHour);
}

// The end is unnamed because the start doesn't depend on it.
int64_t GetCertainTimesOfWeekStartTime(bool isUtc, int startDay, int startHour, int, int, bool isTicks, int64_t time) {
    return AsResult(LastWeeklyStart(DateOrNow(isUtc, time), startDay, startHour), isTicks);
}

int64_t GetCertainTimesOfWeekEndTime(bool isUtc, int startDay, int startHour, int endDay, int endHour, bool isTicks,
                                     int64_t time) {
    const DateTime start = LastWeeklyStart(DateOrNow(isUtc, time), startDay, startHour);
    return AsResult(start.AddHours(WindowHours(startDay, startHour, endDay, endHour)), isTicks);
}

bool IsInPeriodicOpenTime(int64_t startTicks, int interval, int duration, DateTime nowDate) {
    const auto hours = HoursSince(startTicks, nowDate);
    // The interval is tested first, so the remainder never divides by zero. With 48 and 24 hours,
    // hour 50 is hour 2 of its period and open, hour 73 is hour 25 and closed.
    return interval >= 1 && hours && *hours % interval < duration;
}

int64_t GetPeriodicOpenStartTime(int64_t startTicks, int interval, bool isTicks, DateTime nowDate) {
    // The start is the end of a window of no length.
    return GetPeriodicOpenEndTime(startTicks, interval, 0, isTicks, nowDate);
}

int64_t GetPeriodicOpenEndTime(int64_t startTicks, int interval, int duration, bool isTicks, DateTime nowDate) {
    const auto hours = HoursSince(startTicks, nowDate);
    if (!hours) return 0;
    // Hour 50 with an interval of 48 gives 48. An interval of 0 means one single period, from
    // startTicks.
    const int periodStart = interval == 0 ? 0 : *hours - *hours % interval;
    return AsResult(DateTime(startTicks).AddHours(periodStart + duration), isTicks);
}

int64_t GetDayEndTime(int hour, int64_t time) {
    // Moving back by `hour` first finds the game's day. With 8, 07:59 on 2 March gives 08:00 that
    // same day, and 08:00 sharp gives 08:00 on 3 March.
    return DateOrNow(true, time).AddHours(-hour).Date().AddDays(1).AddHours(hour).Ticks();
}

int64_t GetMonthEndTime(int hour, int64_t time) {
    // The shift keeps the first hours of a month in the month before: with 8, 07:59 on 1 March
    // ends at 08:00 on 1 March.
    const DateTime shifted = DateOrNow(true, time).AddHours(-hour);
    return DateTime(shifted.Year(), shifted.Month(), 1, hour).AddMonths(1).Ticks();
}

int64_t GetWeekStartTime(int hour) {
    const DateTime today = DateTimeUtcNow().Date();
    // Monday adds 0 days and Sunday, being 7, goes back 6.
    return today.AddDays(1 - today.WeekDay()).AddHours(hour).Stamp();
}

bool IsBeforeLastFriday(int64_t stamp) {
    const DateTime today = DateTimeUtcNow().Date();
    // 0 on a Friday, so the Friday meant is then a week ago; on a Wednesday it is 2 - 7, five days
    // back.
    const int daysToFriday = (kFriday - today.WeekDay() + kDaysPerWeek) % kDaysPerWeek;
    return Stamp2DataUtcTime(stamp).Date() < today.AddDays(daysToFriday - kDaysPerWeek);
}

bool IsInTwoTimeIntervals(std::string_view startTime, std::string_view endTime, int64_t time) {
    // Now is put in here because the overload below takes 0 as a real stamp.
    return IsInTwoTimeIntervals(DateTime::Parse(startTime).Stamp(), DateTime::Parse(endTime).Stamp(),
                                time < 1 ? Now() : time);
}

bool IsInTwoTimeIntervals(int64_t startTime, int64_t endTime, int64_t time) {
    if (time < 0) time = Now();
    return startTime <= time && time <= endTime;
}

} // namespace TimeU

int64_t TimeUE::getNextRefreshTimeDay(int64_t time, int64_t initRefreshTime) {
    if (time <= initRefreshTime) return initRefreshTime;
    // Rounds up to whole days: 25 hours after the first turn gives 2, exactly 24 gives 1, which is
    // `time` itself.
    const int64_t days = (time - initRefreshTime + TimeU::kMsPerDay - 1) / TimeU::kMsPerDay;
    return initRefreshTime + days * TimeU::kMsPerDay;
}

bool TimeUE::isNeedRefreshDay(int64_t lastRefreshTime, int64_t nowTime, int64_t initRefreshTime) {
    // A refresh is due when a turn lies between the two times. Measured from the first turn, 23
    // and 25 hours lead to turns at 24 and 48, so it is due; 25 and 47 both lead to 48, so it is
    // not.
    return getNextRefreshTimeDay(lastRefreshTime, initRefreshTime) < getNextRefreshTimeDay(nowTime, initRefreshTime);
}
