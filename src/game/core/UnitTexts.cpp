#include "game/core/UnitTexts.h"

#include "game/config/language/LanguageMgr.h"

namespace UnitTexts {

std::string Pattern(const Unit& unit) {
    const std::string id(unit.id);
    return LanguageMgr::HasLanguageKey(id) ? LanguageMgr::GetTextWithoutLocation(id) : std::string(unit.english);
}

std::string Say(const Unit& unit, std::initializer_list<FormatArg> args) {
    return LanguageMgr::GetLanguageShow(FormatList(Pattern(unit), args));
}

}
