/*
 * Parses numbers and cuts texts into lists or runs. The three list splitters share SplitAs and
 * differ only in how a part is converted; the run splitters and the all-number tests share the
 * same character classes. The getters fall back to a default on bad input, whereas FloatU::Parse
 * throws.
 */
#include "game/core/StrU.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <stdexcept>

namespace StrU {
namespace {

// A minus sign is not included, so "-5" fails IsAllNumber and splits into "-" and "5". Passing the
// test does not promise a parsable number: "1.+" passes too.
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '.'; }
bool IsNumberOrLetter(char c) { return IsNumberChar(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::vector<std::string> Runs(std::string_view input, bool (*belongs)(char)) {
    std::vector<std::string> runs;
    for (const char c : input) {
        // Comparing with the run's first character is enough, as a run holds one class only:
        // "ab12.5c" gives "ab", "12.5", "c".
        if (runs.empty() || belongs(runs.back().front()) != belongs(c)) runs.emplace_back();
        runs.back() += c;
    }
    return runs;
}

template <class T, class Convert>
std::vector<T> SplitAs(std::string_view text, std::string_view delimiter, Convert convert) {
    std::vector<T> parts;
    // An empty delimiter would match at 0 without shortening the text and loop for ever, so it
    // skips the loop and leaves the whole text as one part.
    for (size_t end = 0; !delimiter.empty() && (end = text.find(delimiter)) != text.npos;) {
        parts.push_back(convert(text.substr(0, end)));
        text.remove_prefix(end + delimiter.size());
    }
    // What follows the last delimiter is a part even when empty, so "1,2," gives three parts.
    parts.push_back(convert(text));
    return parts;
}

} // namespace

int GetInt(std::string_view text, int defaultValue) { return Strings::ParseInt(text).value_or(defaultValue); }
float GetFloat(std::string_view text, float defaultValue) { return Strings::ParseFloat(text).value_or(defaultValue); }

bool IsAllNumber(std::string_view input) { return !input.empty() && std::ranges::all_of(input, IsNumberChar); }
bool IsAllNumberAndLetter(std::string_view input) {
    return !input.empty() && std::ranges::all_of(input, IsNumberOrLetter);
}
std::vector<std::string> SplitByNumber(std::string_view input) { return Runs(input, IsNumberChar); }
std::vector<std::string> SplitByNumberAndLetter(std::string_view input) { return Runs(input, IsNumberOrLetter); }

std::vector<int> Split_Str2IntVec(std::string_view text, std::string_view delimiter) {
    return SplitAs<int>(text, delimiter, [](std::string_view part) { return GetInt(part); });
}

std::vector<float> Split_Str2FloatVec(std::string_view text, std::string_view delimiter) {
    return SplitAs<float>(text, delimiter, [](std::string_view part) { return GetFloat(part); });
}

std::vector<std::string> Split_Str2StrVec(std::string_view text, std::string_view delimiter) {
    return SplitAs<std::string>(text, delimiter, [](std::string_view part) { return std::string(part); });
}

} // namespace StrU

float FloatU::Parse(std::string_view text) {
    if (const auto number = Strings::ParseFloat(text)) return *number;
    throw std::invalid_argument("\"" + std::string(text) + "\" is not a number");
}
