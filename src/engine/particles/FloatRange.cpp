/*
 * Reads and writes a FloatRange as text.
 */
#include "engine/particles/FloatRange.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

bool FromText(std::string_view text, FloatRange& range) {
    const std::vector<std::string> words = Strings::Words(text, " ,");
    if (words.empty() || words.size() > 2) return false;
    // With one word, front and back are the same, so "5" gives 5 to 5. The range changes only if
    // both parse.
    const auto min = Strings::ParseFloat(words.front()), max = Strings::ParseFloat(words.back());
    if (min && max) range = {*min, *max};
    return min && max;
}

std::string ToText(const FloatRange& range) { return Format("{0} {1}", range.min, range.max); }
