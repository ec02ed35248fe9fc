/*
 * Handles safes in the level editor entirely through the shared helpers for large elements; this
 * code only supplies which records, pictures and offset belong to them.
 */
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"
#include "game/level/elements/large/safe_box/SafeBox.h"

namespace SafeBoxU {

namespace {

const LargeEditU::Kind<SafeBoxConfig>& Kind() {
    // Built once on first use and shared by the three calls below.
    static const LargeEditU::Kind<SafeBoxConfig> kind{&LevelConfig::safeBoxConfigDic, &LEMgr::safeBoxList,
                                                      Vec3(0.5f, -0.5f, 0)};
    return kind;
}

} // namespace

void Add(int elementIndex) { LargeEditU::Add(Kind(), std::make_shared<SafeBoxConfig>(elementIndex)); }
void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace SafeBoxU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 40, .code = int(LargeElementType::SafeBox)});
