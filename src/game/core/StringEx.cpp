/*
 * Turns numbers into text, splits and joins strings, and checks typed text for width and for
 * permitted characters. CheckLimit measures the text and reports where it overflows, and
 * GetLimitString cuts the text at that point. Both walk the UTF-8 text one code point at a time
 * and count in UTF-16 units, so the index from one fits the other.
 */
#include "game/core/StringEx.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

namespace StringEx {
namespace {

// The leading space is part of the set, so a space passes IsAllowedPunctuation.
constexpr std::u32string_view AllowedPunctuations = U" .,!?;:\"'(){}-";

}

std::string ToStringFloatCash(float key) { return FormatNumber(key); }

std::string ToString_MaxDot5(float value) { return FormatNumber(value, "0.#####"); }

std::string ToString2IntCash(int64_t key) { return FormatNumber(key, "D2"); }

std::vector<std::string> SplitString(std::string_view strStr, char separator) {
    if (strStr.empty() || strStr == "null") return {};
    return Strings::Split(strStr, separator);
}

std::string StringConcatenation(std::string_view connector, const std::vector<std::string>& strs) {
    return Strings::Join(strs, connector);
}

std::string StringConcatenation(std::string_view connector, std::u32string_view strs) {
    std::vector<std::string> characters;
    for (const char32_t& character : strs) characters.push_back(Strings::EncodeUtf8({&character, 1}));
    return Strings::Join(characters, connector);
}

bool CheckLimit(std::string_view msg, int maxLimit, int& breakIndex) {
    breakIndex = 0;
    // A unit is at most 2 wide, so 6 units can't pass a limit of 14 and the walk is skipped.
    if (int64_t(Strings::Utf16Length(msg)) * 2 < maxLimit) return true;
    // Counted in UTF-16 units, as the name's limit was always counted: each half of a pair beyond the basic plane is 2.
    int width = 0, unit = 0;
    for (std::string_view rest = msg; !rest.empty();) {
        const char32_t character = Strings::TakeCodePoint(rest);
        for (int half = 0; half < (character < 0x10000 ? 1 : 2); ++half, ++unit) {
            width += character < 0x100 ? 1 : 2;
            if (width > maxLimit) {
                // With a limit of 4, "ab中c" reaches widths 1, 2, 4 and 5, so the index is 3.
                breakIndex = unit;
                return false;
            }
        }
    }
    return true;
}

std::string GetLimitString(std::string_view msg, int maxLimit) {
    int breakIndex = 0;
    if (CheckLimit(msg, maxLimit, breakIndex)) return std::string(msg);
    // Only whole characters are kept: a break inside a pair drops the whole pair.
    int unit = 0;
    for (std::string_view rest = msg; !rest.empty();) {
        // Taken before TakeCodePoint shortens `rest`: the byte at which this character starts.
        const size_t start = msg.size() - rest.size();
        unit += Strings::TakeCodePoint(rest) < 0x10000 ? 1 : 2;
        if (unit > breakIndex) return std::string(msg.substr(0, start));
    }
    return std::string(msg);
}

bool IsEnglishOrDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsAllowedPunctuation(char32_t c) { return AllowedPunctuations.find(c) != AllowedPunctuations.npos; }

}
