// A span of numbers to draw from.
#pragma once

#include <string>
#include <string_view>

struct FloatRange {
    float min = 0, max = 0;

    float At(float share) const { return min + (max - min) * share; }
};

// "min max", or one number for both.
bool FromText(std::string_view text, FloatRange& range);
std::string ToText(const FloatRange& range);
