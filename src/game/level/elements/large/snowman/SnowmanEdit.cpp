/*
 * Adds, removes and redraws snowmen in the level editor by handing one shared description of them
 * to the common large-element routines.
 */
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"
#include "game/level/elements/large/snowman/Snowman.h"

namespace SnowmanU {

namespace {

const LargeEditU::Kind<SnowmanConfig>& Kind() {
    // Built on the first call and then shared. The offset goes half right and half down, from the
    // top-left cell towards the middle of the footprint.
    static const LargeEditU::Kind<SnowmanConfig> kind{&LevelConfig::snowmanConfigDic, &LEMgr::snowmanList,
                                                      Vec3(0.5f, -0.5f, 0)};
    return kind;
}

} // namespace

void Add(int elementIndex) { LargeEditU::Add(Kind(), std::make_shared<SnowmanConfig>(elementIndex)); }
void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace SnowmanU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 50, .code = int(LargeElementType::SnowMan)});
