/*
 * Runs a language change as a chain of asynchronous steps. SetLanguage records the new language at
 * once and loads its text table, SwitchFont then has FontMgr fetch the font, and CompleteChange
 * reads the texts, saves the choice and notifies observers. Both later steps compare their target
 * with language_, so a change overtaken by a newer one stops without touching the newer one's
 * state.
 */
#include "game/config/language/LanguageMgr.h"

#include "engine/assets/Assets.h"
#include "engine/os/Os.h"
#include "game/config/StoryTables.h"
#include "game/config/language/FontMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/FeatureHooks.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/resources/ResU.h"

namespace LanguageMgr {
namespace {

constexpr std::string_view kLanguagePref = "language";
constexpr LanguageSet kLatinSet{.lineSpace = -10, .charactorSpace = -4, .ascent = 14};
constexpr LanguageSet kTightSet{.lineSpace = -10, .charactorSpace = -6, .ascent = 14};
constexpr LanguageSet kUnspacedSet{.lineSpace = -10, .noSpace = true, .ascent = 14};

Language language_ = Language::None;
// Set once the table's load has answered; languageFontReady follows in CompleteChange, after the
// texts are read.
bool languageCfgReady = false;
bool languageFontReady = false;

void ApplyLanguageSet(Language language) {
    if (!languageSetDic.contains(language)) {
        DebugEx::LogErrorFormat("未设置语言:{0} 的行间距缩放值和可自动适配大小", language);
        // EN has an entry in the dictionary, so the lookups below cannot throw.
        language = Language::EN;
    }
    languageLineSpaceScale = languageSetDic.at(language).lineSpace;
    languageNoSpace = languageSetDic.at(language).noSpace;
}

void CompleteChange(Language from, Language to, const std::shared_ptr<Blob>& table) {
    // Without a table the old texts stay, and neither the saved choice nor the observers hear of
    // the change.
    if (to != language_ || !table) return;
    LanguageCFG::Instance()->Read(table->Bytes());
    LanguageHooks::tableRead();
    languageFontReady = true;
    // Saved as the enum's number, so reordering Language would change what existing saves mean.
    PrefsU::SetInt(kLanguagePref, int(to));
    ApplyLanguageSet(to);
    // Comes after the texts, font and spacing are in place, so observers that fetch texts again
    // get the new ones.
    ObserverMgr::notifyObserver(kLanguageChange);
    if (const auto fonts = FontMgr::Instance()) fonts->UnloadOutlineMaterials(from);
}

void SwitchFont(Language from, Language to, const std::shared_ptr<Blob>& table) {
    if (to != language_) return;
    languageCfgReady = true;
    const auto fonts = FontMgr::Instance();
    if (!fonts) return CompleteChange(from, to, table);
    fonts->ResetFont(to, Unowned([from, to, table] { CompleteChange(from, to, table); }));
}

}

// Init also uses this map to tell whether a saved number is a language. A language added to the
// enum needs an entry here, or its saved choice is passed over at the next launch.
const std::map<Language, LanguageSet> languageSetDic{{Language::EN, kLatinSet},
                                                     {Language::DE, kLatinSet},
                                                     {Language::ES, kLatinSet},
                                                     {Language::PT, kLatinSet},
                                                     {Language::IT, kLatinSet},
                                                     {Language::FR, kLatinSet},
                                                     {Language::PL, kLatinSet},
                                                     {Language::AR, kLatinSet},
                                                     {Language::ID, kLatinSet},
                                                     {Language::RU, kTightSet},
                                                     {Language::VI, kTightSet},
                                                     {Language::JP, kUnspacedSet},
                                                     {Language::TH, kUnspacedSet},
                                                     {Language::ZH, {.lineSpace = 1, .noSpace = true, .ascent = 14}},
                                                     {Language::ZHT, {.lineSpace = 1, .noSpace = true, .ascent = 16}},
                                                     {Language::KO, {.lineSpace = 1, .ascent = 16}}};

void Init() {
    languageCfgReady = languageFontReady = true;
    // A saved number that is no language would leave the game without texts at every launch.
    const auto saved = Language(PrefsU::HasKey(kLanguagePref) ? PrefsU::GetInt(kLanguagePref) : 0);
    if (languageSetDic.contains(saved)) return SetLanguage(saved);
    // Gives labels usable spacing until the device language has loaded and CompleteChange applies
    // its own.
    ApplyLanguageSet(Language::EN);
    SetLanguage(LanguageOfLocale(Os::Device().locale));
}

Language GetLanguage() { return language_; }

void SetLanguage(Language to) {
    const Language from = std::exchange(language_, to);
    // Choosing the language already set reloads nothing and sends no notification.
    if (from == to) return;
    languageCfgReady = languageFontReady = false;
    ResU::LoadAsset<Blob>(LanguageTablePath(to),
                          Unowned([from, to](const std::string& path, std::shared_ptr<Blob> table) {
                              // The font may still be loading when this returns and the path is
                              // unloaded; the shared pointer captured in SwitchFont keeps the
                              // table alive for CompleteChange.
                              SwitchFont(from, to, table);
                              ResU::UnloadAsset(path);
                          }));
}

bool LanguageReady() { return languageCfgReady && languageFontReady; }

}
