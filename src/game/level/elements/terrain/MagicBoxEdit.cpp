// The magic box in the level editor.
#include "game/core/DebugEx.h"
#include "game/core/ElementU.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/terrain/MagicBox.h"
#include "game/resources/ResU.h"

namespace MagicBoxU {

// The type names the way the pieces travel, so the box's own cell lies on the opposite side: for
// Up it is the cell below the one it feeds.
bool setGridNone_Editor(int magicBoxTileIndex, EditThirdMagicBoxType magicBoxType) {
    DirectionType side = DirectionType::None;
    switch (magicBoxType) {
    case EditThirdMagicBoxType::Up: side = DirectionType::Down; break;
    case EditThirdMagicBoxType::Down: side = DirectionType::Up; break;
    case EditThirdMagicBoxType::Left: side = DirectionType::Right; break;
    case EditThirdMagicBoxType::Right: side = DirectionType::Left; break;
    case EditThirdMagicBoxType::Delete: break;
    }
    const int own = side == DirectionType::None ? 0 : ElementU::GetIndexByDirection(magicBoxTileIndex, side, true);
    const auto cell = EditorMgr().mapGridItemDic.find(own);
    // Both failures leave through this one exit, before any cell has been changed.
    if (own < 0 || cell == EditorMgr().mapGridItemDic.end()) {
        DebugEx::LogErrorFormat("mapGridItemDic 没有 key:{0}", own);
        return false;
    }
    cell->second->SetGridNone();
    return true;
}

// Delete shares its answer with Up, so the result can't tell the two apart.
DirectionType getDirectionType_Editor(EditThirdMagicBoxType editType) {
    switch (editType) {
    case EditThirdMagicBoxType::Down: return DirectionType::Down;
    case EditThirdMagicBoxType::Left: return DirectionType::Left;
    case EditThirdMagicBoxType::Right: return DirectionType::Right;
    default: return DirectionType::Up;
    }
}

void UpdateSprite_Edit() {
    LEMgr& mgr = EditorMgr();
    for (const auto& [cell, box] : mgr.magicBoxObjDic)
        if (box) Destroy(box);
    mgr.magicBoxObjDic.clear();
    for (const auto& [cell, direction] : EditedLevel().magicBoxConfigDic) {
        const auto view = mgr.mapGridItemDic.find(cell);
        // A configured cell that the edited grid doesn't have is passed over and keeps its
        // configuration.
        if (view == mgr.mapGridItemDic.end()) continue;
        // The callback takes cell and direction by value, since the loop may have moved on by the
        // time the box arrives.
        ResU::Instantiate(kMagicBoxPath, view->second->magicBoxTrans,
                          Unowned([cell, direction](const std::string& path, Ref<Node> box) {
                              // The editor may have closed in the meantime, so this test comes
                              // before any use of EditorMgr().
                              if (!LEMgr::Instance()) return;
                              // Recorded before the box is tested, so the path is noted even when
                              // no box was made.
                              EditorMgr().AddUnloadRes(path);
                              if (!box) return;
                              setMagicBoxTrans(box, direction, true);
                              EditorClipU::SetClip(box);
                              EditorMgr().magicBoxObjDic[cell] = box;
                          }));
    }
}

} // namespace MagicBoxU
