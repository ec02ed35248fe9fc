/*
 * Appends numbers to the caller's string without clearing it, writing a double's whole part first
 * and then its fraction digit by digit.
 */
#include "game/core/StringFormatNoBoxGC.h"

#include <cmath>

void StringFormatNoBoxGC::AppendLong(std::string& builder, int64_t number) { builder += std::to_string(number); }

void StringFormatNoBoxGC::AppendDouble(std::string& builder, double number) {
    if (!std::isfinite(number)) {
        builder += std::to_string(number);
        return;
    }
    if (number < 0) builder += '-';
    double whole = 0;
    double fraction = std::modf(std::abs(number), &whole);
    builder += Format("{0:0}", whole);
    if (fraction > 0) builder += '.';
    while (fraction > 0) {
        // 0.25 gives 2.5: 2 is written, 0.5 stays, then 5 ends it.
        fraction = std::modf(fraction * 10, &whole);
        builder += static_cast<char>('0' + static_cast<int>(whole));
    }
}
