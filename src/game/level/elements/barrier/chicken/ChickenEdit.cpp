// The chicken in the level editor.
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/chicken/Chicken.h"

namespace ChickenU {

// The record goes only when a chicken gives way to something else; a chicken placed over a chicken
// keeps its record. With no level open in the editor nothing is touched.
void SyncRemoveConfigWhenReplaced_Edit(int tileIndex, BarrierElementType previousBarrierType,
                                       BarrierElementType newBarrierType) {
    if (previousBarrierType != BarrierElementType::Chicken || newBarrierType == BarrierElementType::Chicken) return;
    if (LEMgr::Instance() && EditorMgr().levelConfig) EditedLevel().chickenConfigDic.erase(tileIndex);
}

void Add_Edit(int tileIndex, uint8_t pairId) {
    ConfigDic<ChickenConfig>& chickens = EditedLevel().chickenConfigDic;
    const Ref<Grid_Item> cell = EditorMgr().mapGridItemDic.at(tileIndex);
    // A cell that already has a record takes only the new pair number and keeps its nest flag; a
    // new record starts with an empty nest.
    if (chickens.contains(tileIndex)) {
        chickens.at(tileIndex)->pairId = pairId;
    } else {
        chickens[tileIndex] = std::make_shared<ChickenConfig>(
            ChickenConfig{.elementIndex = tileIndex, .pairId = pairId, .isEmpty = true});
        cell->SetBarrierType_Chicken();
    }
    // Redrawn in both cases, because the picture carries the pair number.
    cell->updateBarrierLayer();
}

void Remove_Edit(int tileIndex) {
    // erase returns how many records went, so a cell without one is left as it is, whatever stands
    // on it.
    if (!EditedLevel().chickenConfigDic.erase(tileIndex)) return;
    const Ref<Grid_Item> cell = EditorMgr().mapGridItemDic.at(tileIndex);
    cell->setBarrierType_Random(false);
    cell->updateBarrierLayer();
    cell->updateFlexLayer();
}

void ShowPairIdMark_Edit(Ref<Node> chickenObj, int elementIndex) {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig || !chickenObj) return;
    if (const auto* record = EditedLevel().chickenConfigDic.Find(elementIndex); record && *record)
        EditorGenTypeMarkU::Show(chickenObj, std::to_string((*record)->pairId), Color(0, 0, 1, 1));
}

} // namespace ChickenU

void Chicken::Init_Edit(int tileIndex, Ref<Node> elementObj) {
    ChickenU::ShowPairIdMark_Edit(elementObj, tileIndex);
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    if (const auto* record = EditedLevel().chickenConfigDic.Find(tileIndex); record && *record) {
        SetPairId((*record)->pairId);
        // Set before the idle animation starts, because AnimationIndex reads it: an empty nest
        // gives 3, whatever the hit points.
        isEmpty = (*record)->isEmpty;
        PlayIdleAnim();
    }
}
