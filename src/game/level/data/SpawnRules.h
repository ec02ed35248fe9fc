// What a level's entrances drop: weighted lists, fixed queues, and limits on how many of a kind there may be.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/kinds/ElementTypes.h"

class ElementSprite;
class SurroundSprite;

// One entry of a weighted list: a flex piece, or else a special. What a list's weights leave of 100 is plain pieces.
struct EntranceGenConfig {
    FlexElementType flexType{};
    SpecialElementType specialType{};
    int weights = 0;
};

struct EntranceCustomChanceConfig {
    std::vector<int> elementIndexList; // the entrances that use the list
    std::vector<EntranceGenConfig> entranceConfigList;

    Ref<ElementSprite> createElementByChanceConfig(int entrance) const;
};

struct PresetElementConfig {
    FlexElementType flexType{};
    SpecialElementType specialType{};
    int count = 0;
    SurroundType surroundType{};
};

// A queue that some entrances share, and drop before anything else.
struct EntranceCustomPresetConfig {
    std::vector<int> elementIndexList;
    std::vector<PresetElementConfig> presetElementConfigList;

    // The pieces still to come in this play, the next one first, as three lists of equal length.
    std::vector<FlexElementType> flexTypeDynamicList;
    std::vector<SpecialElementType> sepcialTypeDynamicList;
    std::vector<SurroundType> surroundTypeDynamicList;

    void resetPresetConfig();
    Ref<ElementSprite> createElementByPresetConfig();
    Ref<SurroundSprite> createSurroundByPresetConfig();
    void addPresetElement(FlexElementType flexType, SpecialElementType specialType, int count, SurroundType surround);
    void removePresetElement(int position);
};

// A run of `subTypeCount` consecutive flex codes.
struct FlexTypeRange {
    FlexElementType startFlexType{};
    int subTypeCount = 0;

    bool CheckHasType(FlexElementType type) const {
        return type != FlexElementType::None && type >= startFlexType && int(type) < int(startFlexType) + subTypeCount;
    }
};

struct CountControlConfig : FlexTypeRange {
    int maxGenCount = 0;   // in the whole level
    int maxExistCount = 0; // on the board at once; 0 sets no cap
    int minExistCount = 0; // below this many, an entrance that can drop one does

    bool IsEmpty() const { return maxGenCount == 0 && maxExistCount == 0 && minExistCount == 0; }
};

// The running totals of one count rule.
struct CountControlCounter : FlexTypeRange {
    int nowExistCount = 0;
    int totalGenCount = 0;

    void init(const CountControlConfig& rule) { static_cast<FlexTypeRange&>(*this) = rule; }
};
