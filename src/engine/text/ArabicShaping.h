// Joins Arabic letters and puts a text into the order in which it is seen.
#pragma once

#include <string>
#include <string_view>

namespace ArabicShaping {

struct Options {
    bool keepDiacritics = false;
    // Writes 0-9 with the digits of the Arabic script.
    bool hinduDigits = false;
};

// Private-use characters from here on count as neutral, so they can hold the place of markup.
constexpr char32_t kFirstPlaceholder = 0xF0000;

// Each line with its letters in their joined forms, ordered for display from left to right.
std::u32string ToDisplayOrder(std::u32string_view text, Options options = {});

bool IsArabic(char32_t character);
// Whether a UTF-8 text holds an Arabic letter, in its plain or its joined form: such a text reads from the right.
bool HoldsArabic(std::string_view text);
// Whether the character is one of the joined forms that ToDisplayOrder makes.
bool IsJoinedForm(char32_t character);

} // namespace ArabicShaping
