/*
 * Binds the editor's add, remove and redraw of incubators to the shared LargeEditU code through
 * one Kind, and redraws the marks of their target areas from the edited level.
 */
#include "game/level/elements/large/incubator/Incubator.h"

#include "engine/scene/Node.h"
#include "game/editor/EditorTargetArea.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"

namespace IncubatorU {

namespace {

const LargeEditU::Kind<IncubatorConfig>& Kind() {
    static const LargeEditU::Kind<IncubatorConfig> kind{&LevelConfig::incubatorConfigDic, &LEMgr::incubatorList,
                                                        Vec3(0.5f, -0.5f, 0)};
    return kind;
}

} // namespace

void Add(int elementIndex) { LargeEditU::Add(Kind(), std::make_shared<IncubatorConfig>(elementIndex)); }

void UpdateTargetArea_Edit() {
    // Without a level manager or a level config there is nothing to draw from. The marks are
    // redrawn first and enabled after, so that new ones show too.
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    EditorTargetAreaU::Redraw(EditedLevel().incubatorTargetAreaDic, &LEMgr::incubatorTargetAreaList);
    EditorTargetAreaU::SetEnable(&LEMgr::incubatorTargetAreaList, true);
}

void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace IncubatorU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 80, .code = int(LargeElementType::Incubator)});
