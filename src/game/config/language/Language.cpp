#include "game/config/language/Language.h"

#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"

std::vector<Language> PlayableLanguages() {
    std::vector<Language> languages = EnumValues<Language>();
    std::erase_if(languages, [](Language language) { return IsAnyOf(language, Language::None, Language::Max); });
    return languages;
}

Language LanguageOfLocale(std::string_view locale) {
    using enum Language;
    static constexpr std::pair<std::string_view, Language> kCodes[] = {
        {"zh", ZH}, {"ko", KO}, {"es", ES}, {"ja", JP}, {"ru", RU}, {"de", DE}, {"pt", PT},
        {"fr", FR}, {"it", IT}, {"pl", PL}, {"ar", AR}, {"vi", VI}, {"id", ID}, {"th", TH}};

    const std::vector<std::string> words = Strings::Words(Strings::FoldCase(locale), "_-.@");
    if (words.empty()) return EN;
    if (words[0] == "zh" && words.size() > 1 && IsAnyOf(words[1], "hant", "tw", "hk", "mo")) return ZHT;
    for (const auto& [code, language] : kCodes)
        if (words[0] == code) return language;
    return EN;
}

std::string LanguageTablePath(Language language) {
    return "Assets/Res/Configs/Module/Language_" + EnumName(LanguageCfgName(language));
}

std::string LanguageFontPath(Language language) {
    using enum Language;
    if (IsAnyOf(language, RU, ZH, ZHT, JP, KO, AR, VI, TH)) return Format("Assets/Res/Languages/{0}/{0}_SDF", language);
    return "Assets/Res/Fonts/EN_SDF";
}
