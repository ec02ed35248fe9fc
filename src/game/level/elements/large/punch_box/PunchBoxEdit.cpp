/*
 * Edits the punch boxes of the level: it checks a drawn start and end, stores the record under its
 * start cell and marks the covered cells. The pictures are rebuilt from the stored records after
 * each change, so the records must be changed before UpdateSprite_Edit runs.
 */
#include "game/level/elements/large/punch_box/PunchBox.h"

#include "engine/scene/Node.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"

namespace PunchBoxU {

// The end only gives the direction. With nine columns, start 20 and end 24 give the pair 20 and
// 21; start 20 and end 47, in the same column, give 20 and 29. An end in another row and column is
// refused.
void Add_Edit(int start, int end, LevelCollectType color) {
    auto& boxes = EditedLevel().punchBoxConfigDic;
    if (boxes.contains(start)) return EditorU::Notice("这个位置拳击盒子已存在！");
    const int row = ElementU::GetRow(start), col = ElementU::GetCol(start);
    // Stays -1 when the next cell would lie off the board, which leads to the notice below.
    int neighbour = -1;
    if (row == ElementU::GetRow(end)) {
        if (start == end) return EditorU::Notice("拳击盒子需要至少两格！");
        if (col + (end > start ? 1 : -1) < EditedLevel().mapCol && col + (end > start ? 1 : -1) >= 0)
            neighbour = start + (end > start ? 1 : -1);
    } else if (col != ElementU::GetCol(end)) {
        return EditorU::Notice("拳击盒子需要相邻的两格！");
    } else {
        const int next = row + (end > start ? 1 : -1);
        if (next >= 0 && next < EditedLevel().mapRow) neighbour = start + (end > start ? 1 : -1) * EditedLevel().mapCol;
    }
    if (neighbour < 0) return EditorU::Notice("拳击盒子最终格超出地图！");
    const auto box = std::make_shared<PunchBoxConfig>(start, neighbour);
    box->SetCollectData(color, 20, 1);
    boxes[start] = box;
    UpdateSprite_Edit();
    EditorU::SetAreaLargeType(box->areaIndexList, LargeElementType::PunchBox);
}

void Remove(int elementIndex) {
    auto& boxes = EditedLevel().punchBoxConfigDic;
    for (const auto& [start, box] : boxes) {
        if (!box || !box->Contain(elementIndex)) continue;
        // Keeps the record alive after the erase, as its cells are still needed. The function
        // returns at once because the erase ends the validity of the loop's position.
        const std::shared_ptr<PunchBoxConfig> gone = box;
        boxes.erase(start);
        UpdateSprite_Edit();
        return EditorU::SetAreaRandomType(gone->areaIndexList);
    }
}

void UpdateSprite_Edit() {
    // Does nothing until both the editor and a level exist.
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    // The old pictures go first; otherwise each redraw would stack new ones on top of them.
    LargeEditU::Clear(&LEMgr::punchBoxList);
    for (const auto& [start, box] : EditedLevel().punchBoxConfigDic) {
        if (!box) continue;
        LargeEditU::DrawOne(QVAssetPath::GetPrefabFullPath(LargeElementType::PunchBox), box->StartElementIndex,
                            &LEMgr::punchBoxList, Vec3(0), [box](LargeSprite& picture) { picture.Init(*box); });
    }
}

} // namespace PunchBoxU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 130, .code = int(LargeElementType::PunchBox)});
