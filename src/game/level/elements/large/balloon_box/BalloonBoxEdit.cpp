/*
 * Hands the level editor's add, remove and redraw actions for balloon boxes to the shared
 * LargeEditU routines, which find the records and sprites through the descriptor from Kind.
 */
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"
#include "game/level/elements/large/balloon_box/BalloonBox.h"

namespace BalloonBoxU {

namespace {

// Built on the first call and kept, so adding, removing and redrawing work on the same dictionary
// and sprite list.
const LargeEditU::Kind<BalloonBoxConfig>& Kind() {
    static const LargeEditU::Kind<BalloonBoxConfig> kind{&LevelConfig::balloonBoxConfigDic, &LEMgr::balloonBoxList,
                                                         Vec3(0.5f, -0.5f, 0)};
    return kind;
}

} // namespace

void Add(int elementIndex, BallonBoxColorType ballonBoxColorType) {
    LargeEditU::Add(Kind(), std::make_shared<BalloonBoxConfig>(elementIndex, ballonBoxColorType));
}
void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace BalloonBoxU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 30, .code = int(LargeElementType::BalloonBox)});
