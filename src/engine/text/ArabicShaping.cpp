#include "engine/text/ArabicShaping.h"

#include "engine/core/Strings.h"

#include <fribidi.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <vector>

namespace ArabicShaping {
namespace {

constexpr char32_t kArabicZero = 0x0660;

std::vector<FriBidiChar> Prepare(std::u32string_view line, Options options) {
    std::vector<FriBidiChar> characters;
    for (const char32_t character : line) {
        const bool diacritic = IsArabic(character) && fribidi_get_bidi_type(character) == FRIBIDI_TYPE_NSM;
        if (diacritic && !options.keepDiacritics) continue;
        const bool digit = character >= '0' && character <= '9';
        characters.push_back(digit && options.hinduDigits ? kArabicZero + (character - '0') : character);
    }
    return characters;
}

void AppendLine(std::u32string& result, std::u32string_view line, Options options) {
    std::vector<FriBidiChar> characters = Prepare(line, options);
    const auto length = FriBidiStrIndex(characters.size());
    if (length == 0) return;

    std::vector<FriBidiCharType> types(length);
    fribidi_get_bidi_types(characters.data(), length, types.data());
    for (int i = 0; i < length; ++i) {
        if (characters[i] >= kFirstPlaceholder) types[i] = FRIBIDI_TYPE_ON;
        // Read as plain right-to-left letters, they leave "50%" and "3/10" in one piece.
        if (types[i] == FRIBIDI_TYPE_AL) types[i] = FRIBIDI_TYPE_RTL;
    }

    FriBidiParType direction = std::ranges::any_of(line, IsArabic) ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    std::vector<FriBidiLevel> levels(length);
    if (!fribidi_get_par_embedding_levels_ex(types.data(), nullptr, length, &direction, levels.data()))
        throw std::bad_alloc();

    std::vector<FriBidiArabicProp> joining(length);
    fribidi_get_joining_types(characters.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), length, joining.data(), characters.data());
    if (!fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), characters.data(), nullptr))
        throw std::bad_alloc();

    // A ligature leaves a filler in place of its second letter.
    for (const FriBidiChar character : characters)
        if (character != FRIBIDI_CHAR_FILL) result += char32_t(character);
}

} // namespace

std::u32string ToDisplayOrder(std::u32string_view text, Options options) {
    std::u32string result;
    for (size_t end = text.find('\n'); end != text.npos; end = text.find('\n')) {
        AppendLine(result, text.substr(0, end), options);
        result += U'\n';
        text.remove_prefix(end + 1);
    }
    AppendLine(result, text, options);
    return result;
}

bool IsArabic(char32_t character) {
    return (character >= 0x0600 && character <= 0x06FF) || (character >= 0x0750 && character <= 0x077F) ||
           IsJoinedForm(character);
}

// A digit or a mark of the Arabic block is no letter: a Latin text that holds one ("Ben٣") still reads from the left,
// and a label that took it as read from the right would draw it turned round.
bool HoldsArabic(std::string_view text) {
    while (!text.empty()) {
        const char32_t character = Strings::TakeCodePoint(text);
        if (IsJoinedForm(character) || (IsArabic(character) && FRIBIDI_IS_LETTER(fribidi_get_bidi_type(character)) &&
                                        FRIBIDI_IS_RTL(fribidi_get_bidi_type(character))))
            return true;
    }
    return false;
}

// The blocks of joined forms hold a few signs that are none (the ornate brackets, the bismillah's ornament).
bool IsJoinedForm(char32_t character) {
    if (!((character >= 0xFB50 && character <= 0xFDFF) || (character >= 0xFE70 && character <= 0xFEFC))) return false;
    const auto form = UDecompositionType(u_getIntPropertyValue(UChar32(character), UCHAR_DECOMPOSITION_TYPE));
    return form == U_DT_ISOLATED || form == U_DT_INITIAL || form == U_DT_MEDIAL || form == U_DT_FINAL;
}

} // namespace ArabicShaping
