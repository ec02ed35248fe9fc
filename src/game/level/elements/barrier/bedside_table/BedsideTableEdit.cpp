// The bedside table in the level editor: the marks of the cells its gems fly to.
#include "game/editor/EditorTargetArea.h"
#include "game/editor/LEMgr.h"
#include "game/level/elements/barrier/bedside_table/BedsideTable.h"

namespace BedsideTableU {

void UpdateTargetArea_Edit() {
    if (LEMgr::Instance())
        EditorTargetAreaU::Redraw(EditedLevel().bedsideTableTargetAreaDic, &LEMgr::bedsideTableTargetAreaList);
}

void SetTargetAreaEnable_Edit(bool enable) { EditorTargetAreaU::SetEnable(&LEMgr::bedsideTableTargetAreaList, enable); }

void RemoveConfig_Edit(int tileIndex) {
    LevelConfig& level = EditedLevel();
    if (const TargetArea* own = level.bedsideTableTargetAreaDic.Find(tileIndex);
        own && own->areaType == TargetAreaType::ExceptArea)
        level.bedsideTableTargetAreaDic.erase(tileIndex);
    level.bedsideTableConfigDic.erase(tileIndex);
}

} // namespace BedsideTableU
