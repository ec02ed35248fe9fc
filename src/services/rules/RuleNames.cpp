// How a name reads to a person: two names that look alike on a screen are one name. A name is brought to its
// compatibility form (so a circled, full-width, bold or roman-numeral letter is the letter itself), the characters
// that show nothing are taken out (spaces, joiners, fillers, tags, variation selectors) with the marks set on
// letters, and what is left goes to its confusable skeleton, the form Unicode's security mechanisms give every
// look-alike of a letter in any script, without case, and its Latin letters to their plain forms. So "Leader Lu" in
// Cherokee, Greek or small capitals is "Leader Lu".
#include "services/rules/RuleParts.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <memory>

namespace {

// The signs that stand for a blank: the empty braille cell and the null notehead draw nothing where a font has
// them, and a box where it has not.
bool IsBlankSign(UChar32 c) { return c == 0x2800 || c == 0x1D159; }

// The controls that set the direction of what follows them, or of the character beside them.
bool IsDirectionControl(UChar32 c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

// Whether `c` shows nothing of its own beside the letters around it, or is no letter of a name at all.
bool IsUnseen(UChar32 c) {
    if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || u_hasBinaryProperty(c, UCHAR_WHITE_SPACE) ||
        IsBlankSign(c))
        return true;
    switch (u_charType(c)) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_FORMAT_CHAR:
    case U_CONTROL_CHAR:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR: return true;
    default: return false;
    }
}

// The compatibility form, taken apart so that a letter's marks stand on their own, without what shows nothing.
icu::UnicodeString Seen(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* compatible = icu::Normalizer2::getNFKCInstance(status);
    const icu::Normalizer2* apart = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return text;
    const icu::UnicodeString decomposed = apart->normalize(compatible->normalize(text, status), status);
    icu::UnicodeString seen;
    for (int32_t at = 0; at < decomposed.length(); at = decomposed.moveIndex32(at, 1)) {
        const UChar32 c = decomposed.char32At(at);
        if (!IsUnseen(c)) seen.append(c);
    }
    return seen;
}

icu::UnicodeString Folded(icu::UnicodeString text) { return text.foldCase(U_FOLD_CASE_DEFAULT); }
icu::UnicodeString Capitals(icu::UnicodeString text) { return text.toUpper(icu::Locale::getRoot()); }

struct SpoofChecker {
    USpoofChecker* checker = nullptr;
    SpoofChecker() {
        UErrorCode status = U_ZERO_ERROR;
        checker = uspoof_open(&status);
        if (U_FAILURE(status)) checker = nullptr;
    }
    ~SpoofChecker() {
        if (checker) uspoof_close(checker);
    }
};

// The confusable skeleton: every character drawn like another goes to the one they share.
icu::UnicodeString Skeleton(const icu::UnicodeString& text) {
    static const SpoofChecker spoof;
    if (!spoof.checker) return text;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(spoof.checker, 0, text, skeleton, &status);
    return U_FAILURE(status) ? text : skeleton;
}

// The Latin letters in their plain forms, as Unicode's transforms write them in ASCII: a small capital, a barred or
// a hooked letter is the letter.
icu::UnicodeString Plain(icu::UnicodeString text) {
    thread_local const std::unique_ptr<icu::Transliterator> latin = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
        return U_FAILURE(status) ? nullptr : std::move(made);
    }();
    if (latin) latin->transliterate(text);
    return text;
}

}

std::string WireNames::NameKey(std::string_view name) {
    icu::UnicodeString key = icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), int32_t(name.size())));
    // The skeleton comes first, as the name is drawn ("ſ" is drawn like "f", though its compatibility form is "s"),
    // and it tells look-alikes of one case apart from another's: "l" is drawn like "I", and "i" is "I" in small
    // letters. So each pass takes the skeleton of the name as it stands, without case, and of its capitals, until
    // the key stands still.
    for (int pass = 0; pass < 3; ++pass) {
        const icu::UnicodeString next = Seen(Folded(Skeleton(Capitals(Plain(Seen(Folded(Skeleton(key))))))));
        if (next == key) break;
        key = next;
    }
    std::string text;
    key.toUTF8String(text);
    return text;
}

WireNames::NameFault WireNames::NameFaultOf(std::string_view name) {
    for (const char32_t c : Strings::DecodeUtf8(name)) {
        const int8_t type = u_charType(UChar32(c));
        if (IsDirectionControl(UChar32(c)) || IsBlankSign(UChar32(c)) || type == U_LINE_SEPARATOR ||
            type == U_PARAGRAPH_SEPARATOR || type == U_CONTROL_CHAR)
            return NameFault::HiddenSign;
    }
    return !name.empty() && NameKey(name).empty() ? NameFault::ShowsNothing : NameFault::None;
}

namespace RuleParts {

// A line or paragraph separator breaks a line as a line feed does.
bool HoldsControl(std::string_view text) {
    for (const char32_t c : Strings::DecodeUtf8(text)) {
        const int8_t type = u_charType(UChar32(c));
        if (type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR) return true;
    }
    return false;
}

void RequireName(std::string_view name, std::string_view field) {
    switch (WireNames::NameFaultOf(name)) {
    case WireNames::NameFault::HiddenSign:
        Refuse(Format("{0} holds a direction mark or a blank sign: a name is read as it is drawn", field));
    case WireNames::NameFault::ShowsNothing: Refuse(Format("{0} shows nothing: a name shows a letter", field));
    case WireNames::NameFault::None: return;
    }
}

void RequireNameFree(const Team& team, const std::string& key, const std::string& name) {
    const std::string wanted = NameKey(name);
    if (wanted.empty()) return;
    for (const auto& [mate, member] : team.Members()) {
        if (mate != key && NameKey(MemberName(member)) == wanted) Refuse("a mate of the team holds that name");
    }
}

}
