// The game's colour enumerations as colours.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

// Naming the underlying type makes the enumeration complete here, so it can be passed by value
// without its definition, which must name int as well.
enum class LevelDifficultyType : int;

// Numbering jumps to 11 and 21, leaving 5 to 10 and 15 to 20 without a name. From 21 on it runs
// through to DailyDay7Outline, 38.
ENUM(TextColorType, None, AlertText_Normal, AlertText_Hard, AlertText_SuperHard, AlertText_OneShot,
     AlertTitleOutline_Normal = 11, AlertTitleOutline_Hard, AlertTitleOutline_SuperHard, AlertTitleOutline_OneShot,
     ButtonTextOutline_Green = 21, ButtonTextOutline_Purple, ButtonTextOutline_Red, ButtonTextOutline_Yellow,
     ButtonTextOutline_Gray, CoinText_Yellow, DailyTitleOutline, DailyBoxOutline1, DailyBoxOutline2, DailyBoxOutline3,
     DailyBoxOutline4, DailyDay1Outline, DailyDay2Outline, DailyDay3Outline, DailyDay4Outline, DailyDay5Outline,
     DailyDay6Outline, DailyDay7Outline);

namespace ColorU {

// The QVColor of the same name; white for None.
Color GetColorByType(TextColorType colorType);
Color GetBannerTextColor(LevelDifficultyType type);

}
