/*
 * Serves the level editor's actions for big gummies, with records and sprites handled by
 * LargeEditU and the cells where packs may not land drawn by EditorTargetAreaU.
 */
#include "game/level/elements/large/gummy/Gummies.h"

#include "engine/scene/Node.h"
#include "game/editor/EditorTargetArea.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"

namespace BigGummyU {

namespace {

const LargeEditU::Kind<BigGummyConfig>& Kind() {
    static const LargeEditU::Kind<BigGummyConfig> kind{&LevelConfig::bigGummyConfigDic, &LEMgr::bigGummyList,
                                                       Vec3(0.5f, -0.5f, 0)};
    return kind;
}

} // namespace

void Add(int elementIndex) {
    // The two rates are read from the editor when the gummy is placed, so changing them later does
    // not by itself alter this record.
    const LEMgr& mgr = EditorMgr();
    LargeEditU::Add(Kind(), std::make_shared<BigGummyConfig>(elementIndex, mgr.EditGenMidGummyRate_H(),
                                                             mgr.EditGenMidGummyRate_V()));
}

void UpdateTargetArea_Edit() {
    // May be called before the editor or its level exists, and then does nothing.
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    EditorTargetAreaU::Redraw(EditedLevel().bigGummyExceptTargetAreaDic, &LEMgr::bigGummyTargetAreaList);
    EditorTargetAreaU::SetEnable(&LEMgr::bigGummyTargetAreaList, true);
}

void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace BigGummyU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 70, .code = int(LargeElementType::BigGummy)});
