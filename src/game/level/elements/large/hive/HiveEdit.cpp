/*
 * Binds the editor's add, remove and redraw of hives to the shared LargeEditU code through one
 * Kind, built on first use, that names the config dictionary, the list of sprites and an offset of
 * (1, -0.5).
 */
#include "game/level/elements/large/hive/Hive.h"

#include "engine/scene/Node.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"

namespace HiveU {

namespace {

const LargeEditU::Kind<HiveConfig>& Kind() {
    static const LargeEditU::Kind<HiveConfig> kind{&LevelConfig::hiveConfigDic, &LEMgr::hiveList, Vec3(1.0f, -0.5f, 0)};
    return kind;
}

} // namespace

void Add(int elementIndex) { LargeEditU::Add(Kind(), std::make_shared<HiveConfig>(elementIndex)); }
void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace HiveU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 160, .code = int(LargeElementType::Hive)});
