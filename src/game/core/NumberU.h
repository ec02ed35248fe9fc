// Numbers as the player reads them.
#pragma once

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/core/QVConst.h"

namespace NumberU {

// 1234567 is "1 234 567".
inline std::string GetHumenReadStr(int number) {
    if (number < QVConst::NumberHummanRead) return std::to_string(number);
    return Strings::Replace(Format("{0:N0}", number), ",", " ");
}

} // namespace NumberU
