// The lamp generator in the level editor: the marks of the cells its lamps go to.
#include "game/editor/EditorTargetArea.h"
#include "game/editor/LEMgr.h"
#include "game/level/elements/large/lamp_generator/LampGenerator.h"

namespace LampGeneratorU {

void UpdateTargetArea_Edit() {
    if (LEMgr::Instance())
        EditorTargetAreaU::Redraw(EditedLevel().lampGeneratorTargetAreaDic, &LEMgr::lampGeneratorTargetAreaList);
}

void SetTargetAreaEnable_Edit(bool enable) {
    EditorTargetAreaU::SetEnable(&LEMgr::lampGeneratorTargetAreaList, enable);
}

} // namespace LampGeneratorU
