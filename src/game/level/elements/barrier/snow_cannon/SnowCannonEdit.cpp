// The snow cannon in the level editor.
#include "game/editor/EditorTargetArea.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/snow_cannon/SnowCannon.h"

namespace SnowCannonU {

void AddOrSetDirection_Edit(int tileIndex, int direction) {
    OrderedMap<int, DirectionType>& directions = EditedLevel().snowCannonDirectionDic;
    // Read before the next line, because operator[] creates the entry and contains would then be
    // true.
    const bool isNew = !directions.contains(tileIndex);
    directions[tileIndex] = DirectionType(direction);
    const Ref<Grid_Item> cell = EditorMgr().mapGridItemDic.at(tileIndex);
    if (isNew) cell->SetBarrierType_SnowCannon();
    cell->updateBarrierLayer();
}

void Remove_Edit(int tileIndex) {
    // A cell without a cannon entry ends here, so its barrier type and layers stay untouched.
    if (!EditedLevel().snowCannonDirectionDic.erase(tileIndex)) return;
    const Ref<Grid_Item> cell = EditorMgr().mapGridItemDic.at(tileIndex);
    cell->setBarrierType_Random(false);
    cell->updateBarrierLayer();
    cell->updateFlexLayer();
}

// Drops the direction when another barrier takes the cannon's cell. Replacing a cannon with a
// cannon keeps the entry, and with it the direction.
void SyncRemoveConfigWhenReplaced_Edit(int tileIndex, BarrierElementType previousBarrierType,
                                       BarrierElementType newBarrierType) {
    if (previousBarrierType != BarrierElementType::SnowCannon || newBarrierType == BarrierElementType::SnowCannon)
        return;
    // The entry is erased directly, not through Remove_Edit, which would also reset the barrier
    // type of a cell that is just getting a new one.
    if (LEMgr::Instance() && EditorMgr().levelConfig) EditedLevel().snowCannonDirectionDic.erase(tileIndex);
}

void UpdateTargetArea_Edit() {
    if (LEMgr::Instance())
        EditorTargetAreaU::Redraw(EditedLevel().snowCannonTargetAreaDic, &LEMgr::snowCannonTargetAreaList);
}

void SetTargetAreaEnable_Edit(bool enable) { EditorTargetAreaU::SetEnable(&LEMgr::snowCannonTargetAreaList, enable); }

} // namespace SnowCannonU

// Sets elementIndex itself and reads the direction from the edited level, where Init reads the
// running one.
void SnowCannon::Init_Edit(int tileIndex, Ref<Node>) {
    elementIndex = tileIndex;
    if (LEMgr::Instance() && EditorMgr().levelConfig)
        if (const DirectionType* stored = EditedLevel().snowCannonDirectionDic.Find(tileIndex))
            SetDirection(DirectionOf(*stored));
    SetState();
}
