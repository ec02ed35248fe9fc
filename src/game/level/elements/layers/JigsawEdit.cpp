// Jigsaw slots in the level editor: each shows the outline of the confirmed group it belongs to.
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/layers/Jigsaw.h"

// The group is looked up in the edited level, and a cell in no group gets -1 and an outline
// without joins. The slot's sprites are then drawn half transparent.
void Jigsaw::Init_Edit(int tileIndex, Ref<Node>) {
    const auto& groups = EditedLevel().jigsawGroupList;
    const auto group = std::ranges::find_if(
        groups, [tileIndex](const JigsawGroup& each) { return std::ranges::count(each.list, tileIndex) > 0; });
    Refresh_Edit(tileIndex, group == groups.end() ? -1 : int(group - groups.begin()));
    if (frame)
        for (const Ref<SpriteRenderer>& slot : frame->GetComponentsInChildren<SpriteRenderer>(true))
            slot->SetColor({1, 1, 1, 0.5f});
}

// Both numbers are set first because Refresh finds the joined sides from them.
void Jigsaw::Refresh_Edit(int tileIndex, int group) {
    elementIndex = tileIndex;
    groupIdx = group;
    Refresh();
}

namespace JigsawU {

void UpdateSprite_Edit() {
    // Does nothing until the editor exists and has a level loaded.
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    const auto& groups = EditedLevel().jigsawGroupList;
    for (int group = 0; group < int(groups.size()); ++group)
        for (const int cell : groups[group].list) {
            const auto view = EditorMgr().mapGridItemDic.find(cell);
            // Passes over cells of a group that have no view or nothing in their sky layer. The
            // slot is expected as the first child there.
            if (view == EditorMgr().mapGridItemDic.end() || !view->second || view->second->skyTrans->ChildCount() == 0)
                continue;
            if (const Ref<Jigsaw> slot = view->second->skyTrans->Child(0)->GetComponent<Jigsaw>())
                slot->Refresh_Edit(cell, group);
        }
}

} // namespace JigsawU
