// Plain operations on UTF-8 text, none of which depends on the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Strings {

// Keeps empty pieces: "" gives one, "a|" gives two.
std::vector<std::string> Split(std::string_view text, char separator);
// The non-empty runs between any of the separators.
std::vector<std::string> Words(std::string_view text, std::string_view separators = " \t\r\n");
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string_view Trim(std::string_view text);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
inline bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != text.npos; }

// ASCII letters only.
// ASCII letters only: for the code's own words, such as keys and file names.
std::string ToLower(std::string_view text);
// A UTF-8 text with the case of every script folded away, so that two texts that differ in case alone compare equal:
// "Анна" and "анна", "Émile" and "émile", "STRASSE" and "straße". For whatever a player writes.
std::string FoldCase(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// The order of names in a list, the same on every device whatever its language: letters first alike in either case
// ("amy" before "Bob"), then, between texts that differ only in case, the small letter first ("bob" before "Bob").
// Other characters keep the order of their bytes.
bool IsBeforeInNameOrder(std::string_view a, std::string_view b);

// Surrounding blanks and a sign are allowed. Anything else, an overflow, NaN or infinity gives no value.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<uint64_t> ParseUint64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// A malformed sequence decodes to U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Decodes the sequence at the front of `text`, which must not be empty, and removes it.
char32_t TakeCodePoint(std::string_view& text);
std::string EncodeUtf8(std::u32string_view text);
size_t Utf16Length(std::string_view text);
// The characters a reader sees, as a layout that goes by a text's length must count them: "30分" has three.
size_t CharacterCount(std::string_view text);

}
