// Numbers as text, and the checks on what players type. Short strings cost no allocation, so nothing is cached.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace StringEx {

inline bool IsNullOrEmpty(std::string_view str) { return str.empty(); }

inline std::string ToStringIntCach(int key) { return std::to_string(key); }
inline std::string ToStringLongCatch(int64_t key) { return std::to_string(key); }
// The shortest form that reads back as the same number.
std::string ToStringFloatCash(float key);
// At most five decimals, without trailing zeros.
std::string ToString_MaxDot5(float value);
// At least two digits.
std::string ToString2IntCash(int64_t key);

// Empty parts are kept. No parts at all for "", and for the "null" that older records hold.
std::vector<std::string> SplitString(std::string_view strStr, char separator);
std::string StringConcatenation(std::string_view connector, const std::vector<std::string>& strs);
// The characters of `strs`, joined.
std::string StringConcatenation(std::string_view connector, std::u32string_view strs);

// A Latin-1 character is 1 wide, any other 2, and one beyond the basic plane 4. `breakIndex` becomes the UTF-16 unit
// that overflows, which for a character beyond the basic plane may be its second half.
bool CheckLimit(std::string_view msg, int maxLimit, int& breakIndex);
std::string GetLimitString(std::string_view msg, int maxLimit);
// Whether the text is an offensive word or, with isCheckContain, holds one anywhere.
bool CheckDirtyWord(std::string_view msg, bool isCheckContain);

bool IsEnglishOrDigit(char32_t c);
bool IsAllowedPunctuation(char32_t c);
// Allowed punctuation counts too.
inline bool IsEnglishLetterOrDigit(char32_t c) { return IsEnglishOrDigit(c) || IsAllowedPunctuation(c); }

}
