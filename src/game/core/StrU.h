// Numbers and lists out of the texts that tables and saves hold. Only FloatU::Parse can fail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace StrU {

int GetInt(std::string_view text, int defaultValue = 0);
float GetFloat(std::string_view text, float defaultValue = 0);
inline bool IsEmpty(std::string_view text) { return text.empty(); }

// Here '+' and '.' count as digits.
bool IsAllNumber(std::string_view input);
bool IsAllNumberAndLetter(std::string_view input);
// The alternating runs of digits (and ASCII letters) and of everything else.
std::vector<std::string> SplitByNumber(std::string_view input);
std::vector<std::string> SplitByNumberAndLetter(std::string_view input);

// Empty parts are kept, so even "" has one; a part that is no number is 0.
std::vector<int> Split_Str2IntVec(std::string_view text, std::string_view delimiter);
std::vector<float> Split_Str2FloatVec(std::string_view text, std::string_view delimiter);
std::vector<std::string> Split_Str2StrVec(std::string_view text, std::string_view delimiter);

} // namespace StrU

namespace FloatU {

// Throws std::invalid_argument.
float Parse(std::string_view text);

} // namespace FloatU
