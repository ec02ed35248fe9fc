#include "game/core/TimeShowU.h"

#include "engine/core/Format.h"

namespace TimeShowU {
namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

}

std::string MinutesAndSeconds(int64_t seconds) { return Format("{0:D2}:{1:D2}", seconds / kMinute, seconds % kMinute); }

std::string HoursMinutesAndSeconds(int64_t seconds) {
    return Format("{0:D2}:{1}", seconds / kHour, MinutesAndSeconds(seconds % kHour));
}

std::string GetTime_Type1(int64_t seconds) {
    return seconds < kHour ? MinutesAndSeconds(seconds) : HoursMinutesAndSeconds(seconds);
}

std::string GetTime_Type2(int64_t seconds) {
    return seconds < kHour ? MinutesAndSeconds(seconds)
                           : Format("{0}h {1}m", seconds / kHour, seconds % kHour / kMinute);
}

std::string GetTime_Type3(int64_t seconds) {
    if (seconds < kDay) return HoursMinutesAndSeconds(seconds);
    const int64_t days = seconds / kDay;
    const int64_t hours = seconds % kDay / kHour;
    if (hours > 0) return Format("{0}d {1}h", days, hours);
    return Format(days == 1 ? "{0}day" : "{0}days", days);
}

std::string GetTime(int64_t seconds, ShowTimeStyle type) {
    switch (type) {
    case ShowTimeStyle::Style1: return GetTime_Type1(seconds);
    case ShowTimeStyle::Style2: return GetTime_Type2(seconds);
    case ShowTimeStyle::Style3: return GetTime_Type3(seconds);
    default: return std::to_string(seconds);
    }
}

}
