/*
 * Expands an editable list of presets into the queue of single pieces that play draws from.
 * Editing the presets leaves the queue alone until it is reset.
 */
#include "game/level/data/SpawnRules.h"

void EntranceCustomPresetConfig::resetPresetConfig() {
    flexTypeDynamicList.clear();
    sepcialTypeDynamicList.clear();
    surroundTypeDynamicList.clear();
    for (const PresetElementConfig& preset : presetElementConfigList) {
        // A flex type wins over a special; an entry with neither adds nothing, even if it names a
        // surround.
        const bool isFlex = preset.flexType != FlexElementType::None;
        if (!isFlex && preset.specialType == SpecialElementType::None) continue;
        // One push to each list per copy keeps the three in step: a count of 3 adds three places.
        for (int copy = 0; copy < preset.count; ++copy) {
            flexTypeDynamicList.push_back(preset.flexType);
            sepcialTypeDynamicList.push_back(isFlex ? SpecialElementType::None : preset.specialType);
            surroundTypeDynamicList.push_back(preset.surroundType);
        }
    }
}

void EntranceCustomPresetConfig::addPresetElement(FlexElementType flexType, SpecialElementType specialType, int count,
                                                  SurroundType surround) {
    presetElementConfigList.push_back({flexType, specialType, count, surround});
}

void EntranceCustomPresetConfig::removePresetElement(int position) {
    // A position outside the list is ignored.
    if (position >= 0 && position < std::ssize(presetElementConfigList))
        presetElementConfigList.erase(presetElementConfigList.begin() + position);
}
