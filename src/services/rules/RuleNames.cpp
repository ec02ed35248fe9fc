// How a name reads to a person: two names that look alike on a screen are one name. A name is read as the screen
// draws it, in the order its characters stand from the left (so a right-to-left run beside Latin letters, turned
// round on the screen, is read turned round), brought to its
// compatibility form (so a circled, full-width, bold or roman-numeral letter is the letter itself), the characters
// that show nothing are taken out (spaces, joiners, fillers, tags, variation selectors) with the marks set on
// letters, and what is left goes to its confusable skeleton, the form Unicode's security mechanisms give every
// look-alike of a letter in any script, without case, and its Latin letters to their plain forms. So "Leader Lu" in
// Cherokee, Greek or small capitals is "Leader Lu".
#include "services/rules/RuleParts.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/text/ArabicShaping.h"
#include "engine/text/RichText.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <map>
#include <memory>
#include <set>

namespace {

// The signs that stand for a blank: the empty braille cell and the null notehead draw nothing where a font has
// them, and a box where it has not.
bool IsBlankSign(UChar32 c) { return c == 0x2800 || c == 0x1D159; }

// The controls that set the direction of what follows them, or of the character beside them.
bool IsDirectionControl(UChar32 c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

// A mark or an unseen sign, which the character before it carries wherever it is drawn.
bool IsCarried(UChar32 c) {
    const int8_t type = u_charType(c);
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_FORMAT_CHAR;
}

// What no name holds: it would draw the name otherwise than the name reads, or break its line.
bool IsHiddenSign(UChar32 c) {
    const int8_t type = u_charType(c);
    return IsDirectionControl(c) || IsBlankSign(c) || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR ||
           type == U_CONTROL_CHAR;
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

// The key of a run of one direction, its characters in reading order.
icu::UnicodeString KeyOfRun(icu::UnicodeString key) {
    // The skeleton comes first, as the name is drawn ("ſ" is drawn like "f", though its compatibility form is "s"),
    // and it tells look-alikes of one case apart from another's: "l" is drawn like "I", and "i" is "I" in small
    // letters. So each pass takes the skeleton of the name as it stands, without case, and of its capitals, until
    // the key stands still.
    for (int pass = 0; pass < 3; ++pass) {
        const icu::UnicodeString next = Seen(Folded(Skeleton(Capitals(Plain(Seen(Folded(Skeleton(key))))))));
        if (next == key) break;
        key = next;
    }
    return key;
}

}

namespace {

// What a screen draws of a name, and for each character of it that stands for a joined form, that form and the count
// of the form in the name (from 1), by the character's first byte.
struct ShownText {
    std::string text;
    std::map<int, std::pair<char32_t, int>> joined;
};

// A name is written in reading order: an Arabic letter in one of its joined forms (a form a keyboard does not type,
// which a label would take for a line listed from the right and draw the whole name turned round) is drawn as the
// letters it stands for, which the label joins itself.
ShownText Shown(std::string_view name) {
    ShownText shown;
    int forms = 0;
    for (const char32_t c : Strings::DecodeUtf8(name)) {
        if (IsHiddenSign(UChar32(c))) continue;
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* compatible = icu::Normalizer2::getNFKCInstance(status);
        const icu::UnicodeString letters = ArabicShaping::IsJoinedForm(c) && U_SUCCESS(status)
                                               ? compatible->normalize(icu::UnicodeString(UChar32(c)), status)
                                               : icu::UnicodeString(UChar32(c));
        // What stands for nothing else (an ornate bracket of the same block) is drawn as it stands.
        if (U_FAILURE(status) || letters == icu::UnicodeString(UChar32(c))) {
            shown.text += Strings::EncodeUtf8(std::u32string(1, c));
            continue;
        }
        ++forms;
        for (int32_t at = 0; U_SUCCESS(status) && at < letters.length(); at = letters.moveIndex32(at, 1)) {
            const char32_t letter = char32_t(letters.char32At(at));
            if (ArabicShaping::IsJoinedForm(letter)) continue;
            shown.joined[int(shown.text.size())] = {c, forms};
            shown.text += Strings::EncodeUtf8(std::u32string(1, letter));
        }
    }
    return shown;
}

}

std::string WireNames::ShownName(std::string_view name) { return Shown(name).text; }

// The name is read as the screen lays it out from the left: a run of the left-to-right direction as a whole, and a
// right-to-left run one character at a time (with the marks it carries), each in the place it is drawn. A character's
// look-alike of several (a waw with its high hamza, an alef with it as "l" and the hamza) is spelled as those would
// be drawn in its place, from the right.
std::string WireNames::NameKey(std::string_view name) {
    const ShownText shown = Shown(name);
    // The letters a joined form is drawn as are read as that form, once, in the place of the first of them: its
    // look-alike is known as a whole ("\uFBEA" as "l", a high hamza and a dotless yeh).
    std::vector<RichText::Character> drawn;
    std::set<int> formsRead;
    for (RichText::Character character : RichText::DrawnFromTheLeft(shown.text)) {
        if (const auto form = shown.joined.find(character.offset); form != shown.joined.end()) {
            if (!formsRead.insert(form->second.second).second) continue;
            character.code = form->second.first;
        }
        drawn.push_back(character);
    }
    icu::UnicodeString key;
    for (size_t first = 0, end = 0; first < drawn.size(); first = end) {
        const bool rightToLeft = drawn[first].level % 2 == 1;
        end = first + 1;
        while (end < drawn.size() &&
               (rightToLeft ? IsCarried(UChar32(drawn[end].code)) : drawn[end].level == drawn[first].level))
            ++end;
        icu::UnicodeString run;
        for (size_t i = first; i < end; ++i) run.append(UChar32(drawn[i].code));
        if (!rightToLeft) {
            key.append(KeyOfRun(run));
            continue;
        }
        // The look-alike of a right-to-left character stands as it would be drawn in its place: from the right.
        std::string spelled;
        KeyOfRun(run).toUTF8String(spelled);
        for (const RichText::Character& character : RichText::DrawnFromTheLeft("\u200F" + spelled))
            key.append(UChar32(character.code));
    }
    std::string text;
    key.toUTF8String(text);
    return text;
}

WireNames::NameFault WireNames::NameFaultOf(std::string_view name) {
    for (const char32_t c : Strings::DecodeUtf8(name))
        if (IsHiddenSign(UChar32(c))) return NameFault::HiddenSign;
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
        if (mate != key && NameKey(MemberName(member)) == wanted) Refuse(Rules::kNameOfAMate);
    }
}

}
