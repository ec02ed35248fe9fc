// A calendar date and time of day, as ticks of 100 ns since 0001-01-01. It carries no time zone: whoever makes one
// knows whether it is UTC or local.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
    static constexpr int64_t kEpochTicks = 621'355'968'000'000'000; // 1970-01-01

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : ticks(ticks) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    // To and from milliseconds since 1970.
    static constexpr DateTime FromStamp(int64_t stamp) { return DateTime(kEpochTicks + stamp * kTicksPerMillisecond); }
    constexpr int64_t Stamp() const { return (ticks - kEpochTicks) / kTicksPerMillisecond; }

    // Year, month and day joined by '-', '/' or '.', then optionally "H:m", "H:m:s" or "H:m:s.fff".
    static std::optional<DateTime> TryParse(std::string_view text);
    // Throws std::invalid_argument.
    static DateTime Parse(std::string_view text);
    // Runs of y, M, d, H, m, s and f are fields, padded to the run's length; anything else is copied.
    std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    constexpr int64_t Ticks() const { return ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;                                                         // from 1
    int WeekDay() const { return static_cast<int>(ticks / kTicksPerDay % 7) + 1; } // 1 Monday to 7 Sunday
    int Hour() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }
    // Midnight of the same day.
    DateTime Date() const { return DateTime(ticks - ticks % kTicksPerDay); }

    DateTime AddMilliseconds(int64_t count) const { return DateTime(ticks + count * kTicksPerMillisecond); }
    DateTime AddSeconds(int64_t count) const { return DateTime(ticks + count * kTicksPerSecond); }
    DateTime AddMinutes(int64_t count) const { return DateTime(ticks + count * kTicksPerMinute); }
    DateTime AddHours(int64_t count) const { return DateTime(ticks + count * kTicksPerHour); }
    DateTime AddDays(int64_t count) const { return DateTime(ticks + count * kTicksPerDay); }
    // A day that the new month lacks becomes its last.
    DateTime AddMonths(int count) const;

    auto operator<=>(const DateTime&) const = default;

private:
    int64_t ticks = 0;
};
