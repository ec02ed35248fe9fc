// Chooses the display language and answers texts by id. An id without a text shows as itself.
//
// What these return is ready for display: in Arabic it is joined and ordered from right to left. So give it to
// a label as localised text, never add to it, and take format arguments from GetTextWithoutLocation.
#pragma once

#include "engine/text/ArabicShaping.h"
#include "game/config/language/Language.h"

#include <map>

// Typographic settings of a language.
struct LanguageSet {
    float lineSpace = 0;
    float charactorSpace = 0;
    // Its words have no spaces between them.
    bool noSpace = false;
    float ascent = 0;
};

namespace LanguageMgr {

// Sent on the event bus, without arguments, when a new language's texts and font are in place.
inline const std::string kLanguageChange = "LanguageChange";

extern const std::map<Language, LanguageSet> languageSetDic;
inline float languageLineSpaceScale = 1;
inline bool languageNoSpace = false;

// Starts loading the saved language, or else the device's.
void Init();
Language GetLanguage();
void SetLanguage(Language language);
// False while a change is under way.
bool LanguageReady();

std::string GetText(const std::string& key, Language lg = Language::None);
// The table's text as it stands.
std::string GetTextWithoutLocation(const std::string& key);
std::string GetTextAppendString(const std::string& key, std::string_view appendStr);
std::string GetFormatText(const std::string& key, const std::vector<std::string>& paramArr);
std::string GetFormatText(const std::string& key, int param);
// A counted text's forms may stand in its one row, joined by '|' in the order of PluralForm (Arabic's four in the order
// of RowForms); a row of fewer forms than its language's rule takes its last for the forms it lacks. The count is {0}.
std::string GetCountText(const std::string& key, int count, const std::string& extra = {});
// The form of a counted text: "one" is also the only form of the languages without plurals; "few" is every plural
// of a language with one plural, and "many" the second plural of Russian and Arabic.
enum class PluralForm { One, Few, Many };
PluralForm PluralFormOf(int count, Language language = Language::None);
inline constexpr char kFormSeparator = '|';
// The form of a counted text for that count.
std::string_view CountedForm(std::string_view text, int count, Language language = Language::None);
// How many forms a row of the language tells apart. Arabic's row holds the singular (1, and 0 and 100 to 102 as the
// hundreds say it), the dual (2), the plural (3 to 10 in the last two digits) and the singular accusative (11 to 99):
// "يوم", "يومان", "أيام", "يومًا".
int RowForms(Language language);
// key1 is the singular, key2 the plural, and key3 the form for "many" in Russian and Arabic.
std::string GetFormatTextByCount(int count, const std::string& key1, const std::string& key2, const std::string& key3,
                                 const std::string& extra = {});
bool HasLanguageKey(const std::string& key);

// The display form of any text.
std::string GetLanguageShow(std::string_view txt, std::string_view appendStr = {}, Language lg = Language::None);
std::string GetARText(std::string_view txt, std::string_view appendStr = {});

enum class TagSpelling { Forwards, Backwards };
// Joins the letters and lists each line from right to left. Rich-text tags move with the text.
std::string ShapeArabic(std::string_view txt, ArabicShaping::Options options, TagSpelling tags);
// Reverses each line on its own.
std::string ReverseString(std::string_view text);
// Reverses all but the first leftCount and the last rightCount characters.
std::string Reverse(std::string_view text, int leftCount, int rightCount);

}
