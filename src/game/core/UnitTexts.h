// The words that go with numbers: the units of times and measures, and the marks of numbers. Each is a text of the
// language tables; its English form stands in while no table is loaded.
#pragma once

#include "engine/core/Format.h"

#include <string>
#include <string_view>

namespace UnitTexts {

struct Unit {
    std::string_view id;
    std::string_view english;
};

// Remaining times.
inline constexpr Unit kDaysHours{"7061001", "{0}d {1}h"};
inline constexpr Unit kHoursMinutes{"7061002", "{0}h {1}m"};
inline constexpr Unit kOneDay{"7061003", "{0}day"};
inline constexpr Unit kDays{"7061004", "{0}days"};
inline constexpr Unit kManyDays{"7061005", "{0}days"};
// Lengths of unlimited use on rewards: "30m", "1.5h".
inline constexpr Unit kMinutes{"7061006", "{0}m"};
inline constexpr Unit kHours{"7061007", "{0}h"};
// The long forms of the countdowns on buttons and bars: "03 days", "05 h".
inline constexpr Unit kCountdownDays{"7061008", "{0} days"};
inline constexpr Unit kCountdownHours{"7061009", "{0} h"};
// Ages of team chat messages.
inline constexpr Unit kSecondsAgo{"7061010", "{0}sec ago"};
inline constexpr Unit kMinutesAgo{"7061011", "{0}min {1}sec ago"};
inline constexpr Unit kHoursAgo{"7061012", "{0}h {1}min ago"};
inline constexpr Unit kDaysAgo{"7061013", "{0} d {1} h ago"};
// Depth in metres.
inline constexpr Unit kMetres{"7061014", "{0}M"};
// A count that is as high as it needs to be.
inline constexpr Unit kMax{"7061015", "MAX"};
// The mark between the whole and the tenths of a number.
inline constexpr Unit kDecimalMark{"7061016", "."};
// A level in a small badge: "LV.12".
inline constexpr Unit kLevelShort{"7061017", "LV.{0}"};
// A price cut on a tag: "50% OFF".
inline constexpr Unit kPercentOff{"7061018", "{0}% OFF"};

inline constexpr Unit kAll[] = {kDaysHours,     kHoursMinutes,   kOneDay,     kDays,       kManyDays, kMinutes, kHours,
                                kCountdownDays, kCountdownHours, kSecondsAgo, kMinutesAgo, kHoursAgo, kDaysAgo, kMetres,
                                kMax,           kDecimalMark,    kLevelShort, kPercentOff};

// The unit's text in the current language with its numbers, ready for display.
std::string Say(const Unit& unit, std::initializer_list<FormatArg> args = {});
// The same for a unit whose row holds a form for each count (Arabic's "يوم", "يومان", "أيام", "يومًا"): the count's.
std::string SayCount(const Unit& unit, int64_t count, std::initializer_list<FormatArg> args);
// The unit's text as the table has it, unconverted.
std::string Pattern(const Unit& unit);

}
