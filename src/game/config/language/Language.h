// The languages of the game, and where their texts and fonts are found.
#pragma once

#include "engine/core/Enum.h"

ENUM(Language, None, EN, RU, ZH, ZHT, DE, ES, PT, IT, FR, PL, JP, KO, AR, VI, ID, TH, Max);

// Numbered like Language; names the text tables.
ENUM(LanguageCfgName, None, ContentEN_US, ContentRU_RU, ContentCN_SI, ContentCN_TR, ContentDE_DE, ContentES_ES,
     ContentPT_PT, ContentIT_IT, ContentFR_FR, ContentPL_PL, ContentJP_JP, ContentKO_KO, ContentAR_AR, ContentVI_VI,
     ContentID_ID, ContentTH_TH, Max);

// EN to TH.
std::vector<Language> PlayableLanguages();
// The language for a device locale such as "pt_BR" or "zh-Hant": English when the game does not speak it.
Language LanguageOfLocale(std::string_view locale);
// Whether the locale names a language the game speaks, English included, where any other reads as English.
bool SpeaksLocale(std::string_view locale);
// A device locale that the game reads as the language: "ja" for Japanese, "zh-Hant" for Traditional Chinese.
std::string LocaleOf(Language language);
std::string LanguageTablePath(Language language);
std::string LanguageFontPath(Language language);
