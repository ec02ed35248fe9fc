/*
 * Places, removes and redraws neon signs in the level editor by handing their records to the
 * shared helpers for large elements. Adding goes through an overlap check first, so a refused sign
 * never reaches the level data.
 */
#include "game/level/elements/large/neon_light/NeonLight.h"

#include "engine/scene/Node.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"

namespace NeonLightU {

namespace {

const LargeEditU::Kind<NeonLightConfig>& Kind() {
    // Ties the level's sign records to the editor's list of sign pictures. All calls share this
    // one static instance.
    static const LargeEditU::Kind<NeonLightConfig> kind{&LevelConfig::neonLightConfigDic, &LEMgr::neonLightList,
                                                        Vec3(1.16f, -1.16f, 0)};
    return kind;
}

} // namespace

void Add(int elementIndex, NeonLightCircleColorType colorType, ColorType startColorType) {
    const auto record = std::make_shared<NeonLightConfig>(elementIndex, colorType, startColorType);
    if (CheckIsCanAdd(*record)) LargeEditU::Add(Kind(), record);
}

bool CheckIsCanAdd(const NeonLightConfig& configBeCheck) {
    // Compares each cell of each stored sign with the new footprint, so a partial overlap is
    // enough to refuse. An empty record counts as covering no cells.
    for (const auto& [anchor, record] : EditedLevel().neonLightConfigDic)
        for (const int cell : record ? record->areaIndexList : std::vector<int>{})
            if (configBeCheck.Contain(cell)) {
                EditorU::Notice("元素重合啦！");
                return false;
            }
    return true;
}

void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace NeonLightU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 90, .code = int(LargeElementType::NeonLight)});
