/*
 * Takes UTF-8 text apart, puts it together, folds its case, parses numbers from it and converts it
 * to and from code points. The number parsers share one template, which trims the text and then
 * insists that all of the rest is a number. Whatever walks code points goes through TakeCodePoint,
 * which removes at least one byte a call, so those loops end on malformed input too. Functions
 * that return text build a new string, except Trim, whose view points into its argument and must
 * not outlive it.
 */
#include "engine/core/Strings.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Bytes of multi-byte sequences fall outside both letter ranges whether char is signed or not, so
// mapping a text byte by byte leaves its UTF-8 intact.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = Strings::Trim(text);
    // from_chars takes a minus but no plus, so one plus is dropped here. "+-5" keeps its plus and
    // is refused below, where dropping it would have read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The second test refuses a number with something after it, such as "12px", which from_chars
    // alone would read as 12.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars reads "inf" and "nan" as numbers without an error.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}

namespace Strings {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> Words(std::string_view text, std::string_view separators) {
    std::vector<std::string> words;
    // Room for every piece at once: a place's path is split at every judging of a delivery, and growing the list
    // piece by piece cost more than the split.
    if (separators.size() == 1) {
        // An upper bound: "a//b" has two separators, so three places are reserved for its two
        // words.
        words.reserve(size_t(std::ranges::count(text, separators[0])) + 1);
        for (size_t start = 0; start <= text.size();) {
            // min turns npos into the text's size. Left as it is, npos + 1 would wrap to 0 and the
            // loop would start over.
            const size_t end = std::min(text.find(separators[0], start), text.size());
            if (end > start) words.emplace_back(text.substr(start, end - start));
            start = end + 1;
        }
        return words;
    }
    for (size_t start = text.find_first_not_of(separators); start != text.npos;) {
        const size_t end = text.find_first_of(separators, start);
        // For the last word `end` is npos: substr stops at the end of the text, and the search
        // below then finds nothing, which ends the loop.
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return words;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) joined.append(i > 0 ? separator : "").append(pieces[i]);
    return joined;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == text.npos) return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 for ever without consuming anything, so the text is
    // returned unchanged. What has been put in is not searched again: "aaa" with "aa" replaced by
    // "a" gives "aa".
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
        result.append(text.substr(0, at)).append(to);
    }
    return result.append(text);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowerAscii);
    return result;
}

std::string FoldCase(std::string_view text) {
    // Folding changes nothing but the letters A to Z in pure ASCII, so such a text skips the trip
    // through UTF-16.
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return ToLower(text);
    std::string folded;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())))
        .foldCase(U_FOLD_CASE_DEFAULT)
        .toUTF8String(folded);
    return folded;
}

bool IsBeforeInNameOrder(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // Unsigned, so that bytes from 0x80 up sort after ASCII on platforms where char is signed
        // as well.
        const unsigned char x = LowerAscii(a[i]), y = LowerAscii(b[i]);
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Here the texts differ in case at most. The first unequal byte decides, and equal texts fall
    // through to false, as a sort's comparison requires.
    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i]) return LowerAscii(a[i]) == a[i];
    return false;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), UpperAscii);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerAscii, LowerAscii);
}

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseWhole<int64_t>(text); }
std::optional<uint64_t> ParseUint64(std::string_view text) { return ParseWhole<uint64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseWhole<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseWhole<double>(text); }

char32_t TakeCodePoint(std::string_view& text) {
    const unsigned char lead = text.front();
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only begin an overlong one, and
    // anything above 0xF4 would pass U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return kReplacementCharacter;
    const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Keeps the lead's payload: five, four or three bits for one, two or three following bytes. C3
    // A9 gives 3, then 3 << 6 | 0x29 = 0xE9, "é".
    char32_t code = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        // The byte that breaks the sequence stays in the text, since it may begin the next one: E2
        // 82 41 gives U+FFFD and then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacementCharacter;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // The smallest code that needs each length, which catches overlong forms: E0 80 80 decodes to
    // 0, below 0x800.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    const bool valid = code >= kSmallest[following] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return valid ? code : kReplacementCharacter;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    while (!text.empty()) decoded += TakeCodePoint(text);
    return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
    constexpr unsigned char kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    std::string encoded;
    for (const char32_t code : text) {
        const int following = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        // The shift binds tighter than the bitwise or. U+20AC has two following bytes: 0xE0 | 2
        // gives E2, then come 82 and AC.
        encoded += char(kLeads[following] | code >> 6 * following);
        for (int i = following - 1; i >= 0; --i) encoded += char(0x80 | (code >> 6 * i & 0x3F));
    }
    return encoded;
}

// A code point above U+FFFF takes a surrogate pair in UTF-16. A malformed sequence counts as the
// one unit of its U+FFFD.
size_t Utf16Length(std::string_view text) {
    size_t length = 0;
    while (!text.empty()) length += TakeCodePoint(text) > 0xFFFF ? 2 : 1;
    return length;
}

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (; !text.empty(); ++count) TakeCodePoint(text);
    return count;
}

}
