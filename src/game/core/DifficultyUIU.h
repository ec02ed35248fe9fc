// The sprites and label styles in which the windows around a level dress by its difficulty.
// Coin and rescue levels dress like normal ones.
#pragma once

#include "game/config/language/LabelColorType.h"
#include "game/core/kinds/ElementTypes.h"

namespace DifficultyUIU {

// In the level pass, a normal level looks like a hard one.
LevelDifficultyType Shown(LevelDifficultyType type);

std::string GetBGName(LevelDifficultyType type);
std::string GetTitleName_1Line(LevelDifficultyType type);
std::string GetTitleName_2Line(LevelDifficultyType type);
// The one look that the level pass leaves alone.
std::string GetStartGameButtonName(LevelDifficultyType type);
std::string GetOutOfStepTipsBGName(LevelDifficultyType type);
std::string GetOutOfStepBGName(LevelDifficultyType type);
std::string GetWSBGName(LevelDifficultyType type);
std::string GetBannerLineBGName(LevelDifficultyType type);
LabelColorType GetTitleTextColorType(LevelDifficultyType type);
LabelColorType GetLoadingColorType(LevelDifficultyType type);

}
