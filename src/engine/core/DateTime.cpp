/*
 * Converts between tick counts and calendar dates through std::chrono, reads dates from text and
 * writes them by pattern. CalendarDayOf and MidnightTicks are the two directions of the
 * conversion; the constructor, the date accessors and AddMonths rest on them. Parse goes through
 * TryParse, which checks ranges itself because the constructor checks none.
 */
#include "engine/core/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <stdexcept>

namespace {

using CalendarDay = std::chrono::year_month_day;

// Ticks count from year 1 and chrono days from 1970; this offset of 719162 days lies between them.
constexpr int64_t kEpochDay = DateTime::kEpochTicks / DateTime::kTicksPerDay;

CalendarDay CalendarDayOf(int64_t ticks) {
    return std::chrono::sys_days(std::chrono::days(ticks / DateTime::kTicksPerDay - kEpochDay));
}

int64_t MidnightTicks(CalendarDay day) {
    return (std::chrono::sys_days(day).time_since_epoch().count() + kEpochDay) * DateTime::kTicksPerDay;
}

std::optional<int> PatternField(const DateTime& time, char letter, size_t length) {
    switch (letter) {
    case 'y': return length <= 2 ? time.Year() % 100 : time.Year();
    case 'M': return time.Month();
    case 'd': return time.Day();
    case 'H': return time.Hour();
    case 'm': return time.Minute();
    case 's': return time.Second();
    case 'f': return time.Millisecond();
    default: return std::nullopt;
    }
}

} // namespace

// A time part out of range carries over instead of failing: hour 24 gives midnight of the next
// day.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : ticks(MidnightTicks(std::chrono::year(year) / month / day) + hour * kTicksPerHour + minute * kTicksPerMinute +
            second * kTicksPerSecond + millisecond * kTicksPerMillisecond) {}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    static const std::regex form(R"(\s*(\d{4})[-/.](\d\d?)[-/.](\d\d?))"
                                 R"((?:[ T]+(\d\d?):(\d\d?)(?::(\d\d?)(?:\.(\d{3})\d*)?)?Z?)?\s*)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(text.begin(), text.end(), match, form)) return std::nullopt;
    // A group that took no part counts as 0, so "2024-1-5" is midnight. No group holds more than
    // four digits, so stoi cannot overflow.
    const auto part = [&](int index) { return match[index].matched ? std::stoi(match[index]) : 0; };
    // chrono accepts year 0, but ticks begin at year 1. ok() turns down days such as 2023-2-29.
    const bool isDate = part(1) >= 1 && (std::chrono::year(part(1)) / part(2) / part(3)).ok();
    if (!isDate || part(4) > 23 || part(5) > 59 || part(6) > 59) return std::nullopt;
    return DateTime(part(1), part(2), part(3), part(4), part(5), part(6), part(7));
}

DateTime DateTime::Parse(std::string_view text) {
    if (const auto parsed = TryParse(text)) return *parsed;
    throw std::invalid_argument(fmt::format("\"{}\" is not a date", text));
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        // For a run that reaches the end of the pattern the search gives npos, which min cuts to
        // what is left.
        const size_t length = std::min(pattern.find_first_not_of(pattern[0]), pattern.size());
        if (const auto field = PatternField(*this, pattern[0], length))
            text += fmt::format("{:0{}}", *field, length);
        else
            text += pattern.substr(0, length);
        pattern.remove_prefix(length);
    }
    return text;
}

int DateTime::Year() const { return static_cast<int>(CalendarDayOf(ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDayOf(ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDayOf(ticks).day())); }
int DateTime::DayOfYear() const { return static_cast<int>((ticks - DateTime(Year(), 1, 1).ticks) / kTicksPerDay) + 1; }

DateTime DateTime::AddMonths(int count) const {
    CalendarDay day = CalendarDayOf(ticks) + std::chrono::months(count);
    // January 31 plus one month is first February 31, which is not ok, and so becomes February 28
    // or 29.
    if (!day.ok()) day = day.year() / day.month() / std::chrono::last;
    return DateTime(MidnightTicks(day) + ticks % kTicksPerDay);
}
