// Remaining seconds as countdown texts.
#pragma once

#include "engine/core/Enum.h"

#include <cstdint>
#include <string>

ENUM(ShowTimeStyle, None, Style1, Style2, Style3);

namespace TimeShowU {

// "04:59", then "01:04:59" from an hour on.
std::string GetTime_Type1(int64_t seconds);
// Every unit comes from the language tables: the forms shown here are the English ones.

// "04:59", then "1h 4m" from an hour on.
std::string GetTime_Type2(int64_t seconds);
// "01:04:59", then "2d 1h" or "2days" from a day on.
std::string GetTime_Type3(int64_t seconds);
// "1day", "2days": the count's plural form.
std::string Days(int64_t days);
// Any other style gives the bare number.
std::string GetTime(int64_t seconds, ShowTimeStyle type);

// "64:59" and "01:04:59", however long the time.
std::string MinutesAndSeconds(int64_t seconds);
std::string HoursMinutesAndSeconds(int64_t seconds);

// Lengths of unlimited use: "0m", "59m", "1h", "1.5h" (to the nearest tenth, halves to even). The one form of a
// reward's duration in every window: half an hour is "30m", never "0.5h".
std::string RewardLength(int64_t seconds);

}
