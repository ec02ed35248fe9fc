// The collect event that counts the planes a player makes tells them what to make: each of its texts names the plane,
// in every language, by the word the game gives the plane's booster, and never the rocket, which four in a line make
// and the event does not count. The texts that the propeller players read in their place name neither.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "game/config/ShopTables.h"
#include "game/config/StoryTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/kinds/ItemId.h"
#include "game/level/specials/PropellerTempConfigSet.h"
#include "game/resources/ResU.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <optional>

namespace plane_words {

// A text in lower case without its accents, so that "Avión" is found in "aviones".
std::u32string Plain(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decompose = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString folded = icu::UnicodeString::fromUTF8(std::string(text)).foldCase();
    if (U_SUCCESS(status)) folded = decompose->normalize(folded, status);
    std::u32string plain;
    for (int32_t at = 0; at < folded.length(); at = folded.moveIndex32(at, 1)) {
        const UChar32 c = folded.char32At(at);
        if (u_charType(c) != U_NON_SPACING_MARK) plain += char32_t(c);
    }
    return plain;
}

// What every form of a name keeps, its plural's and its cases': in a language that parts its words with spaces, the
// name without its last two letters (three at least: "avi" of "avion", "samol" of "samolot"); else the whole name.
std::u32string StemOf(std::string_view name, bool spaced) {
    const std::u32string plain = Plain(name);
    if (!spaced) return plain;
    return plain.substr(0, std::max<size_t>(3, plain.size() > 2 ? plain.size() - 2 : plain.size()));
}

std::optional<std::string> NameOf(ItemId item) {
    const ItemVo* row = ItemCFG::getVo(int(item));
    if (!row) return std::nullopt;
    const LanguageVo* name = LanguageCFG::getVo(row->Name);
    if (!name) return std::nullopt;
    return name->Content;
}

bool Holds(std::string_view text, const std::u32string& stem) { return Plain(text).find(stem) != std::u32string::npos; }

}

CONTENT_CHECK(PlaneWords) {
    using namespace plane_words;
    for (const Language language : PlayableLanguages()) {
        if (!ContentCheck::ReadTextTable(language)) continue;
        const std::optional<std::string> plane = NameOf(ItemId::Item_StartPlane);
        const std::optional<std::string> rocket = NameOf(ItemId::Item_StartTwoSpecial);
        if (!plane || !rocket) {
            Fault("{0} names no plane or no rocket among its boosters", EnumName(language));
            continue;
        }
        const auto set = LanguageMgr::languageSetDic.find(language);
        const bool spaced = set == LanguageMgr::languageSetDic.end() || !set->second.noSpace;
        const std::u32string planeStem = StemOf(*plane, spaced), rocketStem = StemOf(*rocket, spaced);
        for (const auto& [propellerId, planeId] : PropellerTempConfigSet::kTwinTexts) {
            if (const LanguageVo* row = LanguageCFG::getVo(std::string(planeId))) {
                if (!Holds(row->Content, planeStem))
                    Fault("{0} text {1}, of the event that counts planes, does not name the plane ({2}): {3}",
                          EnumName(language), planeId, *plane, row->Content);
                if (Holds(row->Content, rocketStem))
                    Fault("{0} text {1}, of the event that counts planes, names the rocket ({2}): {3}",
                          EnumName(language), planeId, *rocket, row->Content);
            }
            if (const LanguageVo* row = LanguageCFG::getVo(std::string(propellerId)))
                for (const std::string& other : {*plane, *rocket})
                    if (Holds(row->Content, StemOf(other, spaced)))
                        Fault("{0} text {1}, the propeller players' own, names the {2}: {3}", EnumName(language),
                              propellerId, other, row->Content);
        }
    }
    // The texts of the language on show come back.
    if (const auto table = ResU::LoadAsset<Blob>(LanguageTablePath(LanguageMgr::GetLanguage())))
        LanguageCFG::Instance()->Read(table->Bytes());
}
