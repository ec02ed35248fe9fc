// Decides what an entrance drops next: from a weighted list, under the level's count limits, in which colour.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "game/level/data/SpawnRules.h"

class ElementSprite;
class SurroundSprite;

using SpawnList = std::vector<EntranceGenConfig>;
// Flex codes.
using ColorList = std::vector<int>;

namespace ElementGenU {

// A config with neither type makes no piece. Only a normal entrance withholds colours for the dynamic difficulty.
EntranceGenConfig randomEntranceGenConfig_NormalEntrance(const SpawnList& list, int entrance);
EntranceGenConfig randomEntranceGenConfig_CustomEntrance(const SpawnList& list, int entrance);

// A kind of which the board has fewer than its minimum, if the list can drop it.
std::optional<EntranceGenConfig> getCountLimit_ForcedGenEntranceConfig(const SpawnList& list);
// The kinds that have reached a limit.
SpawnList getCountLimit_SkipGenList();
// What the weights leave of 100 is a plain piece, of none of the ignored colours while another is left.
EntranceGenConfig getRandomGenEntranceConfig(const SpawnList& list, const SpawnList& skipList, int entrance,
                                             const ColorList& ignoreList = {});
bool CheckHasConfig(const FlexTypeRange& kind, const SpawnList& list);
bool checkListIfContain(const EntranceGenConfig& config, const SpawnList& list);

}

namespace EntranceConfigU {

inline EntranceGenConfig getEntranceConfig(FlexElementType type) { return {.flexType = type}; }
inline EntranceGenConfig getEntranceConfig(SpecialElementType type) { return {.specialType = type}; }

}

namespace ElementTypeU {

// Set, the next draw logs the doubled colour's share.
inline bool logDoubledColor = false;

// By the level's colour weights; None when no colour has any. An entrance (-1 for none) shies from long runs.
FlexElementType randomBaseColorType_available(int entrance, const ColorList& ignoreList = {});

}

namespace ElementSpriteU {

// Out of its pool, and neither placed nor initialised. Missing when the config names nothing.
Ref<ElementSprite> createElementSprite(const EntranceGenConfig& config, int entrance);

// Shows again what an obstacle kept hidden: every layer but the sky.
void CancleHiddenTile(int elementIndex);
void CancleHiddenAreaTile(const std::vector<int>& areaIndexList);

}
