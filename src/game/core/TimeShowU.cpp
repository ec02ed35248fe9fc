/*
 * Turns a count of seconds into countdown or duration text by integer division into days, hours
 * and minutes. GetTime picks one of three styles, which share the plain clock forms below an hour
 * or a day and switch to texts from UnitTexts above that. What is left below the smallest unit
 * shown is dropped, except in RewardLength, which rounds hours to tenths.
 */
#include "game/core/TimeShowU.h"

#include "engine/core/Format.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/NumberU.h"
#include "game/core/UnitTexts.h"

#include <cmath>

namespace TimeShowU {
namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

}

std::string MinutesAndSeconds(int64_t seconds) { return Format("{0:D2}:{1:D2}", seconds / kMinute, seconds % kMinute); }

std::string HoursMinutesAndSeconds(int64_t seconds) {
    // Hours don't wrap at a day: 90000 seconds give "25:00:00".
    return Format("{0:D2}:{1}", seconds / kHour, MinutesAndSeconds(seconds % kHour));
}

std::string GetTime_Type1(int64_t seconds) {
    return seconds < kHour ? MinutesAndSeconds(seconds) : HoursMinutesAndSeconds(seconds);
}

std::string GetTime_Type2(int64_t seconds) {
    // 3870 seconds are 1 hour and 270 seconds, so 4 minutes; the last 30 seconds aren't shown.
    return seconds < kHour ? MinutesAndSeconds(seconds)
                           : UnitTexts::Say(UnitTexts::kHoursMinutes, {seconds / kHour, seconds % kHour / kMinute});
}

std::string GetTime_Type3(int64_t seconds) {
    if (seconds < kDay) return HoursMinutesAndSeconds(seconds);
    const int64_t days = seconds / kDay;
    const int64_t hours = seconds % kDay / kHour;
    if (hours > 0) return UnitTexts::Say(UnitTexts::kDaysHours, {days, hours});
    return Days(days);
}

std::string Days(int64_t days) {
    using enum LanguageMgr::PluralForm;
    // The cap keeps the cast to int in range; it only picks the form, and the text still gets the
    // full count.
    const LanguageMgr::PluralForm form = LanguageMgr::PluralFormOf(int(std::min<int64_t>(days, 1'000'000)));
    return UnitTexts::SayCount(form == One   ? UnitTexts::kOneDay
                               : form == Few ? UnitTexts::kDays
                                             : UnitTexts::kManyDays,
                               days, {days});
}

std::string GetTime(int64_t seconds, ShowTimeStyle type) {
    switch (type) {
    case ShowTimeStyle::Style1: return GetTime_Type1(seconds);
    case ShowTimeStyle::Style2: return GetTime_Type2(seconds);
    case ShowTimeStyle::Style3: return GetTime_Type3(seconds);
    default: return std::to_string(seconds);
    }
}

std::string RewardLength(int64_t seconds) {
    if (seconds < kHour) return UnitTexts::Say(UnitTexts::kMinutes, {seconds / kMinute});
    // Tenths of an hour, rounded half to even as the shown value always was.
    const auto tenths = static_cast<int64_t>(std::nearbyint(static_cast<float>(seconds) / 360.0f));
    return UnitTexts::Say(UnitTexts::kHours, {NumberU::GetDecimalStr(double(tenths) / 10)});
}

}
