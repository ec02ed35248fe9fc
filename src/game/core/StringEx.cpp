#include "game/core/StringEx.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

namespace StringEx {
namespace {

constexpr std::u32string_view AllowedPunctuations = U" .,!?;:\"'(){}-";

int DisplayWidth(char32_t character) {
    if (character < 0x100) return 1;
    return character < 0x10000 ? 2 : 4;
}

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
    int width = 0;
    for (std::string_view rest = msg; !rest.empty();) {
        const int index = int(msg.size() - rest.size());
        width += DisplayWidth(Strings::TakeCodePoint(rest));
        if (width > maxLimit) {
            breakIndex = index;
            return false;
        }
    }
    return true;
}

std::string GetLimitString(std::string_view msg, int maxLimit) {
    int breakIndex = 0;
    return std::string(CheckLimit(msg, maxLimit, breakIndex) ? msg : msg.substr(0, breakIndex));
}

bool IsEnglishOrDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsAllowedPunctuation(char32_t c) { return AllowedPunctuations.find(c) != AllowedPunctuations.npos; }

}
