#include "lab/Holidays.h"

#include "game/core/TimeU.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// Days from the start of the Julian day count to 1970-01-01 00:00 UTC.
constexpr double kJulianDayOfEpoch = 2440587.5;
constexpr int64_t kDayMs = 86'400'000;
// Terrestrial time, in which the moon's motion is reckoned, runs about 69 s ahead of UTC in these years.
constexpr double kTerrestrialAheadDays = 69.0 / 86400;
constexpr int kChinaHours = 8;

double Sin(double degrees) { return std::sin(std::fmod(degrees, 360.0) * kDegree); }

// The moment of new moon number `k`, counted from the one of 6 January 2000, as a Julian day in terrestrial time:
// the mean lunation with the periodic terms of the sun's and the moon's anomalies, the moon's latitude argument and
// its node, good to a minute or so.
double NewMoon(double k) {
    const double t = k / 1236.85, t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    const double mean = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    const double m = 2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3;
    const double mm = 201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4;
    const double f = 160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4;
    const double node = 124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3;
    const double terms = -0.40720 * Sin(mm) + 0.17241 * e * Sin(m) + 0.01608 * Sin(2 * mm) + 0.01039 * Sin(2 * f) +
                         0.00739 * e * Sin(mm - m) - 0.00514 * e * Sin(mm + m) + 0.00208 * e * e * Sin(2 * m) -
                         0.00111 * Sin(mm - 2 * f) - 0.00057 * Sin(mm + 2 * f) + 0.00056 * e * Sin(2 * mm + m) -
                         0.00042 * Sin(3 * mm) + 0.00042 * e * Sin(m + 2 * f) + 0.00038 * e * Sin(m - 2 * f) -
                         0.00024 * e * Sin(2 * mm - m) - 0.00017 * Sin(node) - 0.00007 * Sin(mm + 2 * m) +
                         0.00004 * Sin(2 * mm - 2 * f) + 0.00004 * Sin(3 * m) + 0.00003 * Sin(mm + m - 2 * f) +
                         0.00003 * Sin(2 * mm + 2 * f) - 0.00003 * Sin(mm + m + 2 * f) + 0.00003 * Sin(mm - m + 2 * f) -
                         0.00002 * Sin(mm - m - 2 * f) - 0.00002 * Sin(3 * mm + m) + 0.00002 * Sin(4 * mm);
    return mean + terms;
}

// The day, in China's time, on which new moon `k` falls.
DateTime NewMoonDayInChina(double k) {
    const double utcDays = NewMoon(k) - kTerrestrialAheadDays - kJulianDayOfEpoch;
    const auto stamp = static_cast<int64_t>(std::floor(utcDays * kDayMs)) + kChinaHours * 3'600'000LL;
    return DateTime::FromStamp(stamp).Date();
}

}

DateTime Holidays::Easter(int year) {
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return DateTime(year, month, day);
}

DateTime Holidays::AshWednesday(int year) { return Easter(year).AddDays(-46); }

DateTime Holidays::LunarNewYear(int year) {
    // New moon number k falls near 6 January of 2000 + k / 12.3685: this one falls by early January, and the first
    // after it that falls on 21 January or later falls before 21 February, a lunation being shorter than the window.
    double k = std::floor((year - 2000) * 12.3685);
    DateTime day = NewMoonDayInChina(k);
    while (day < DateTime(year, 1, 21)) day = NewMoonDayInChina(++k);
    return day;
}

DateTime Holidays::NthWeekDay(int year, int month, int weekDay, int nth) {
    const DateTime first(year, month, 1);
    const int ahead = (weekDay - first.WeekDay() + 7) % 7;
    return first.AddDays(ahead + 7 * (nth - 1));
}

DateTime Holidays::MothersDay(int year) { return NthWeekDay(year, 5, 7, 2); }
DateTime Holidays::Thanksgiving(int year) { return NthWeekDay(year, 11, 4, 4); }

Holidays::GameDays Holidays::KeptHoliday::In(int year) const {
    const int64_t start = firstDay(year).AddHours(TimeU::kTurnHour).Stamp();
    return {start, start + days * TimeU::kMsPerDay};
}

std::span<const Holidays::KeptHoliday> Holidays::KeptByLooks() {
    using enum ActivityTheme;
    static const std::array<KeptHoliday, 9> kept = {{
        {Halloween, "Halloween", [](int year) { return DateTime(year, 10, 31); }},
        {ThanksgivingDay, "Thanksgiving", &Thanksgiving},
        {Christmas, "Christmas", [](int year) { return DateTime(year, 12, 25); }},
        {BlackFriday, "Black Friday", [](int year) { return Thanksgiving(year).AddDays(1); }},
        {ValentineDay, "Valentine's Day", [](int year) { return DateTime(year, 2, 14); }},
        {Carnival, "carnival, from its Sunday to Shrove Tuesday,",
         [](int year) { return AshWednesday(year).AddDays(-3); }, 3, &AshWednesday},
        {Easter, "Easter Sunday", &Holidays::Easter},
        {MotherDay, "Mother's Day", &MothersDay},
        {Spring, "the lunar new year", &LunarNewYear},
    }};
    return kept;
}

const Holidays::KeptHoliday* Holidays::KeptBy(ActivityTheme look) {
    const auto kept = KeptByLooks();
    const auto found = std::ranges::find(kept, look, &KeptHoliday::look);
    return found == kept.end() ? nullptr : &*found;
}
