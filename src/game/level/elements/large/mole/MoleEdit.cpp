/*
 * Gives the level editor its add, remove and redraw calls for this element, all working through
 * LargeEditU on the single description that Kind returns.
 */
#include "game/level/elements/large/mole/Mole.h"

#include "engine/scene/Node.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"

namespace MoleU {

namespace {

const LargeEditU::Kind<MoleConfig>& Kind() {
    // Made on first use and shared by all three calls, so they act on the same config dictionary
    // and editor list.
    static const LargeEditU::Kind<MoleConfig> kind{&LevelConfig::moleConfigDic, &LEMgr::moleList, Vec3(0.5f, -0.5f, 0)};
    return kind;
}

} // namespace

void Add(int elementIndex) { LargeEditU::Add(Kind(), std::make_shared<MoleConfig>(elementIndex)); }
void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace MoleU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 140, .code = int(LargeElementType::Mole)});
