// Numbers as the player reads them, in one form for every window of a language.
//
// A count (coins, stars, lives, items, scores, players, a place on a board, a price in coins) is grouped in threes
// from 1000 on: GetHumenReadStr, or FormatCounts for a count inside a pattern such as "x{0}" or "{0}/{1}". A number
// that names something rather than counts it (a level, a chapter, a stage, a day of a calendar) stays as one word,
// as the player finds it on the map: GetPlainStr. Timers keep their own two-digit fields (TimeShowU). The lab's
// CodeNumbers check finds a number put into a player's text any other way.
#pragma once

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/core/QVConst.h"
#include "game/core/UnitTexts.h"

#include <concepts>
#include <string>

namespace NumberU {

// 1234567 is "1 234 567".
inline std::string GetHumenReadStr(int64_t number) {
    if (number < QVConst::NumberHummanRead) return std::to_string(number);
    return Strings::Replace(Format("{0:N0}", number), ",", " ");
}

// Reads back a count as GetHumenReadStr wrote it: "1 234 567" is 1234567, and text that is no count is 0.
inline int64_t ReadHumenStr(std::string_view shown) {
    return Strings::ParseInt64(Strings::Replace(shown, " ", "")).value_or(0);
}

// Level 1200 is "1200".
inline std::string GetPlainStr(int64_t number) { return std::to_string(number); }

// 2.5 is "2.5", or "2,5" where the language writes a decimal comma; 2.0 is "2".
inline std::string GetDecimalStr(double number) {
    return Strings::Replace(Format("{0}", number), ".", UnitTexts::Pattern(UnitTexts::kDecimalMark));
}

namespace detail {
template <class T>
FormatArg CountArg(const T& value, std::string& grouped) {
    if constexpr (std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>) {
        grouped = GetHumenReadStr(int64_t(value));
        return FormatArg(grouped);
    } else {
        return FormatArg(value);
    }
}
}

// Format, with every whole number written as a count: FormatCounts("x{0}", 2500) is "x2 500". Texts pass as they are,
// so a level goes in as GetPlainStr(level).
template <class... Args>
std::string FormatCounts(std::string_view pattern, const Args&... args) {
    std::string grouped[sizeof...(Args) + 1];
    size_t at = 0;
    return FormatList(pattern, {detail::CountArg(args, grouped[at++])...});
}

} // namespace NumberU
