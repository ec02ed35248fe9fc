// Works out from a level's board and spawners how many of a thing its goal should ask for.
#pragma once

#include <optional>

#include "game/core/kinds/ElementTypes.h"

class LevelConfig;

namespace LevelGoalU {

bool HasSnowCannonOnLevel(const LevelConfig& level);
int getGoalCount_Glass(const LevelConfig& level);
int getGoalCount_Carpet(const LevelConfig& level);
int getGoalCount_CottonCandy(const LevelConfig& level);
int getGoalCount_LuckyCloverLeaf();
int getGoalCount_Marble(const LevelConfig& level);
int getGoalCount_Sky(const LevelConfig& level, SkyType skyType);

// The count of a goal that covers an area; nothing for other goals, and for glass that snow cannons lay.
std::optional<int> CountArea(const LevelConfig& level, LevelCollectType type);
// The count of an obstacle or a falling thing; nothing where the designer has to choose it.
std::optional<int> CountObjects(const LevelConfig& level, LevelCollectType type);

} // namespace LevelGoalU
