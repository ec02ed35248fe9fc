// The top hat in the level editor: the marks of the cells its flowers land on.
#include "game/editor/EditorTargetArea.h"
#include "game/editor/LEMgr.h"
#include "game/level/elements/barrier/top_hat/TopHat.h"

namespace TopHatU {

void UpdateTargetArea_Edit() {
    if (LEMgr::Instance()) EditorTargetAreaU::Redraw(EditedLevel().topHatTargetAreaDic, &LEMgr::topHatTargetAreaList);
}

void SetTargetAreaEnable_Edit(bool enable) { EditorTargetAreaU::SetEnable(&LEMgr::topHatTargetAreaList, enable); }

} // namespace TopHatU
