/*
 * Maps device locales to languages and back, and languages to the asset paths of their texts and
 * fonts. LanguageOfLocale and LocaleOf read the same code table in opposite directions, with
 * English and Traditional Chinese handled outside it.
 */
#include "game/config/language/Language.h"

#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"

std::vector<Language> PlayableLanguages() {
    std::vector<Language> languages = EnumValues<Language>();
    std::erase_if(languages, [](Language language) { return IsAnyOf(language, Language::None, Language::Max); });
    return languages;
}

namespace {

// The first word of a locale that names each language but English and Traditional Chinese.
constexpr std::pair<std::string_view, Language> kLocaleCodes[] = {
    {"zh", Language::ZH}, {"ko", Language::KO}, {"es", Language::ES}, {"ja", Language::JP}, {"ru", Language::RU},
    {"de", Language::DE}, {"pt", Language::PT}, {"fr", Language::FR}, {"it", Language::IT}, {"pl", Language::PL},
    {"ar", Language::AR}, {"vi", Language::VI}, {"id", Language::ID}, {"th", Language::TH}};

}

Language LanguageOfLocale(std::string_view locale) {
    using enum Language;
    const std::vector<std::string> words = Strings::Words(Strings::FoldCase(locale), "_-.@");
    if (words.empty()) return EN;
    // Has to come before the table, where "zh" means ZH. "zh_TW" splits into "zh" and "tw" and
    // gives ZHT, while "zh_CN" falls through to ZH.
    if (words[0] == "zh" && words.size() > 1 && IsAnyOf(words[1], "hant", "tw", "hk", "mo")) return ZHT;
    for (const auto& [code, language] : kLocaleCodes)
        if (words[0] == code) return language;
    return EN;
}

bool SpeaksLocale(std::string_view locale) {
    const std::vector<std::string> words = Strings::Words(Strings::FoldCase(locale), "_-.@");
    // EN is also the answer for unknown locales, so English is tested by its own code: "en_GB"
    // passes, "sv_SE" does not.
    return !words.empty() && (words[0] == "en" || LanguageOfLocale(locale) != Language::EN);
}

std::string LocaleOf(Language language) {
    if (language == Language::ZHT) return "zh-Hant";
    for (const auto& [code, spoken] : kLocaleCodes)
        if (spoken == language) return std::string(code);
    return "en";
}

std::string LanguageTablePath(Language language) {
    // The conversion goes by number, so both enums must keep the same order: ZHT yields
    // Language_ContentCN_TR.
    return "Assets/Res/Configs/Module/Language_" + EnumName(LanguageCfgName(language));
}

std::string LanguageFontPath(Language language) {
    using enum Language;
    // KO gives Assets/Res/Languages/KO/KO_SDF. The rest, ID among them, share one path, which
    // FontMgr compares to avoid a second load.
    if (IsAnyOf(language, RU, ZH, ZHT, JP, KO, AR, VI, TH)) return Format("Assets/Res/Languages/{0}/{0}_SDF", language);
    return "Assets/Res/Fonts/EN_SDF";
}
