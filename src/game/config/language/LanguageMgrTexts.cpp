#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "game/config/StoryTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/NumberU.h"

#include <cstdlib>
#include <set>

namespace LanguageMgr {

// Russian goes by the last digit alone, but for 11; Arabic's singular also counts from ten on. Polish keeps its
// singular for 1 alone and its few form for 2 to 4 in the last digit, but not for 12 to 14: "2 łyżki", "5 łyżek",
// "12 łyżek", "22 łyżki".
PluralForm PluralFormOf(int count, Language language) {
    using enum Language;
    if (language == None) language = GetLanguage();
    if (IsAnyOf(language, ZH, ZHT, JP, KO, VI, ID, TH)) return PluralForm::One;
    if (language == RU) {
        const int units = count % 10;
        if (units == 1 && count != 11) return PluralForm::One;
        return units >= 2 && units <= 4 ? PluralForm::Few : PluralForm::Many;
    }
    if (language == PL) {
        if (count == 1) return PluralForm::One;
        const int units = count % 10, tens = count % 100 / 10;
        return units >= 2 && units <= 4 && tens != 1 ? PluralForm::Few : PluralForm::Many;
    }
    if (language == AR) {
        if (count < 2 || count > 9) return PluralForm::One;
        return count <= 4 ? PluralForm::Few : PluralForm::Many;
    }
    return count == 1 ? PluralForm::One : PluralForm::Few;
}

namespace {

// Swaps each tag for one placeholder character, which no reordering can take apart.
std::u32string HideTags(std::u32string text, std::vector<std::string>& tags) {
    for (size_t open = text.find('<'); open != text.npos; open = text.find('<', open)) {
        const size_t close = text.find('>', open);
        if (close == text.npos) break;
        const size_t length = close + 1 - open;
        tags.push_back(Strings::EncodeUtf8(text.substr(open, length)));
        text.replace(open, length, 1, ArabicShaping::kFirstPlaceholder + char32_t(tags.size() - 1));
    }
    return text;
}

}

std::string GetText(const std::string& key, Language lg) {
    return GetLanguageShow(GetTextWithoutLocation(key), {}, lg);
}

std::string GetTextWithoutLocation(const std::string& key) {
    const LanguageVo* row = LanguageCFG::getVo(key);
    return row ? row->Content : key;
}

std::string GetTextAppendString(const std::string& key, std::string_view appendStr) {
    return GetLanguageShow(GetTextWithoutLocation(key), appendStr);
}

std::string GetFormatText(const std::string& key, const std::vector<std::string>& paramArr) {
    const std::vector<FormatArg> args(paramArr.begin(), paramArr.end());
    return GetLanguageShow(FormatList(GetTextWithoutLocation(key), args));
}

// The number as it stands: a level, a chapter or a day. A count goes through GetCountText.
std::string GetFormatText(const std::string& key, int param) {
    return GetFormatText(key, std::vector{NumberU::GetPlainStr(param)});
}

namespace {

// A row's forms read as the language is spoken: Russian says 11 to 14, and 111 to 114, as it says 5 ("12 уровней").
// The choice between a counted text's separate ids keeps to the rule above, whose second text says any count.
PluralForm RowFormOf(int count, Language language) {
    if (language == Language::None) language = GetLanguage();
    if (language != Language::RU) return PluralFormOf(count, language);
    const int units = count % 10, tens = count % 100 / 10;
    if (tens == 1) return PluralForm::Many;
    if (units == 1) return PluralForm::One;
    return units >= 2 && units <= 4 ? PluralForm::Few : PluralForm::Many;
}

// The index of the count's form in a row of the language.
size_t RowFormIndex(int count, Language language) {
    if (language == Language::None) language = GetLanguage();
    if (language == Language::AR) {
        const int lastTwo = std::abs(count) % 100;
        if (count == 2) return 1;
        if (lastTwo >= 3 && lastTwo <= 10) return 2;
        return lastTwo >= 11 ? 3 : 0;
    }
    const PluralForm form = RowFormOf(count, language);
    return form == PluralForm::Many ? 2 : form == PluralForm::Few ? 1 : 0;
}

}

int RowForms(Language language) {
    std::set<size_t> forms;
    for (int count = 0; count <= 200; ++count) forms.insert(RowFormIndex(count, language));
    return int(forms.size());
}

std::string_view CountedForm(std::string_view text, int count, Language language) {
    const size_t forms = size_t(std::ranges::count(text, kFormSeparator)) + 1;
    if (forms == 1) return text;
    const size_t wanted = std::min<size_t>(forms - 1, RowFormIndex(count, language));
    for (size_t skipped = 0; skipped < wanted; ++skipped) text.remove_prefix(text.find(kFormSeparator) + 1);
    return text.substr(0, text.find(kFormSeparator));
}

std::string GetCountText(const std::string& key, int count, const std::string& extra) {
    const std::string shown = NumberU::GetHumenReadStr(count);
    const std::string row = GetTextWithoutLocation(key);
    const std::string_view text = CountedForm(row, count);
    const std::vector<FormatArg> args =
        extra.empty() ? std::vector<FormatArg>{shown} : std::vector<FormatArg>{shown, extra};
    return GetLanguageShow(FormatList(text, args));
}

std::string GetFormatTextByCount(int count, const std::string& key1, const std::string& key2, const std::string& key3,
                                 const std::string& extra) {
    const PluralForm form = PluralFormOf(count);
    const std::string& key = form == PluralForm::Few ? key2 : form == PluralForm::Many ? key3 : key1;
    return GetCountText(HasLanguageKey(key) ? key : key1, count, extra);
}

bool HasLanguageKey(const std::string& key) {
    const LanguageVo* row = key.empty() ? nullptr : LanguageCFG::getVo(key);
    return row && !row->Content.empty();
}

std::string GetLanguageShow(std::string_view txt, std::string_view appendStr, Language lg) {
    if ((lg == Language::None ? GetLanguage() : lg) != Language::AR) return std::string(txt).append(appendStr);
    return txt.empty() ? std::string() : GetARText(txt, appendStr);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A count grouped with spaces ("10 000") is one number to a reader from the right, as it is to one from the left: a
// plain space would part it in two and set its groups in the other order. A no-break space joins its groups.
std::string KeepGroupedNumbersWhole(std::string_view txt) {
    constexpr std::string_view kNoBreakSpace = "\u00A0";
    std::string kept;
    for (size_t at = 0; at < txt.size(); ++at) {
        const bool groups = txt[at] == ' ' && at > 0 && IsDigit(txt[at - 1]) && at + 3 < txt.size() &&
                            IsDigit(txt[at + 1]) && IsDigit(txt[at + 2]) && IsDigit(txt[at + 3]) &&
                            (at + 4 == txt.size() || !IsDigit(txt[at + 4]));
        if (groups)
            kept += kNoBreakSpace;
        else
            kept += txt[at];
    }
    return kept;
}

}

std::string GetARText(std::string_view txt, std::string_view appendStr) {
    return ShapeArabic(KeepGroupedNumbersWhole(txt), {}, TagSpelling::Backwards) + Reverse(appendStr, 0, 0);
}

std::string ShapeArabic(std::string_view txt, ArabicShaping::Options options, TagSpelling spelling) {
    std::vector<std::string> tags;
    const std::u32string shown = ArabicShaping::ToDisplayOrder(HideTags(Strings::DecodeUtf8(txt), tags), options);
    std::string text = ReverseString(Strings::EncodeUtf8(shown));
    char32_t placeholder = ArabicShaping::kFirstPlaceholder;
    for (const std::string& tag : tags) {
        text = Strings::Replace(text, Strings::EncodeUtf8({&placeholder, 1}),
                                spelling == TagSpelling::Backwards ? Reverse(tag, 1, 1) : tag);
        ++placeholder;
    }
    return text;
}

std::string ReverseString(std::string_view text) {
    std::vector<std::string> lines = Strings::Split(text, '\n');
    for (std::string& line : lines) line = Reverse(line, 0, 0);
    return Strings::Join(lines, "\n");
}

std::string Reverse(std::string_view text, int leftCount, int rightCount) {
    std::u32string characters = Strings::DecodeUtf8(text);
    if (leftCount >= 0 && rightCount >= 0 && leftCount + rightCount < int(characters.size()))
        std::reverse(characters.begin() + leftCount, characters.end() - rightCount);
    return Strings::EncodeUtf8(characters);
}

}
