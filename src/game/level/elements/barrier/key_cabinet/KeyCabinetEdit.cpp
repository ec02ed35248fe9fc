// Key cabinets in the level editor: a confirmed group shows its shared frame.
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/key_cabinet/KeyCabinet.h"

// Draws all groups again and not just this cabinet, because a new member also changes the frames
// of its neighbours.
void KeyCabinet::Init_Edit(int, Ref<Node>) { KeyCabinetU::UpdateSprite_Edit(); }

void KeyCabinet::Refresh_Edit(int tileIndex, int group) {
    // `at` throws for an index outside the list, so the group must exist in the edited level.
    RefreshFrame_Edit(tileIndex, group, EditedLevel().keyCabinetList.at(group));
}

namespace KeyCabinetU {

void UpdateSprite_Edit() {
    // Leaves early when the editor or its level is not there yet.
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    const auto& groups = EditedLevel().keyCabinetList;
    for (int group = 0; group < int(groups.size()); ++group)
        for (const int cell : groups[group]) {
            const auto view = EditorMgr().mapGridItemDic.find(cell);
            // A listed cell may have no view on the board; it is skipped.
            if (view == EditorMgr().mapGridItemDic.end() || !view->second) continue;
            for (const Ref<Node>& shown : view->second->elementTrans->Children())
                if (const Ref<KeyCabinet> cabinet = shown->GetComponent<KeyCabinet>())
                    cabinet->Refresh_Edit(cell, group);
        }
}

} // namespace KeyCabinetU
