/*
 * Looks a unit's text up in the language tables, or takes its English form, fills in the numbers
 * and converts the result for display.
 */
#include "game/core/UnitTexts.h"

#include "game/config/language/LanguageMgr.h"

#include <algorithm>

namespace UnitTexts {

std::string Pattern(const Unit& unit) {
    const std::string id(unit.id);
    return LanguageMgr::HasLanguageKey(id) ? LanguageMgr::GetTextWithoutLocation(id) : std::string(unit.english);
}

std::string Say(const Unit& unit, std::initializer_list<FormatArg> args) {
    return LanguageMgr::GetLanguageShow(FormatList(Pattern(unit), args));
}

std::string SayCount(const Unit& unit, int64_t count, std::initializer_list<FormatArg> args) {
    const std::string pattern = Pattern(unit);
    // Clamped before narrowing to int: 5,000,000,000 takes the form for 1,000,000, and -3 that for
    // 0.
    const int shown = int(std::clamp<int64_t>(count, 0, 1'000'000));
    return LanguageMgr::GetLanguageShow(FormatList(LanguageMgr::CountedForm(pattern, shown), args));
}

}
