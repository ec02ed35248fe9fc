// Numbers as the player reads them, in one form for every window of a language.
#pragma once

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/core/QVConst.h"
#include "game/core/UnitTexts.h"

namespace NumberU {

// 1234567 is "1 234 567".
inline std::string GetHumenReadStr(int64_t number) {
    if (number < QVConst::NumberHummanRead) return std::to_string(number);
    return Strings::Replace(Format("{0:N0}", number), ",", " ");
}

// 2.5 is "2.5", or "2,5" where the language writes a decimal comma; 2.0 is "2".
inline std::string GetDecimalStr(double number) {
    return Strings::Replace(Format("{0}", number), ".", UnitTexts::Pattern(UnitTexts::kDecimalMark));
}

} // namespace NumberU
