// Remaining seconds as countdown texts.
#pragma once

#include "engine/core/Enum.h"

#include <cstdint>

ENUM(ShowTimeStyle, None, Style1, Style2, Style3);

namespace TimeShowU {

// "04:59", then "01:04:59" from an hour on.
std::string GetTime_Type1(int64_t seconds);
// "04:59", then "1h 4m" from an hour on.
std::string GetTime_Type2(int64_t seconds);
// "01:04:59", then "2d 1h" or "2days" from a day on.
std::string GetTime_Type3(int64_t seconds);
// Any other style gives the bare number.
std::string GetTime(int64_t seconds, ShowTimeStyle type);

// "64:59" and "01:04:59", however long the time.
std::string MinutesAndSeconds(int64_t seconds);
std::string HoursMinutesAndSeconds(int64_t seconds);

}
