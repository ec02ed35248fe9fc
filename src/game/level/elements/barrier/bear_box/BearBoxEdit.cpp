// The bear box in the level editor.
#include "game/editor/EditorU.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/bear_box/BearBox.h"

// Counts the level's bears down by one for each box that could hold one; boxes set to No do not
// help. With 3 bears, two boxes on Random and one on Yes leave 0 and pass, while one box fewer
// leaves 1 and fails.
bool BearBoxU::checkBearCountIsEnough_Editor() {
    const LevelConfig& level = EditedLevel();
    int bears = level.bearBoxGenBearCount;
    for (const auto& [cell, gen] : level.bearBoxGenTypeConfigDic)
        if (gen == RandomGenType::Random || gen == RandomGenType::Yes) --bears;
    return bears < 1;
}

void BearBoxU::ShowBearBoxGenTypeMark_Edit(Ref<Node> bearBoxObj, int elementIndex) {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig || !bearBoxObj) return;
    const RandomGenType* gen = EditedLevel().bearBoxGenTypeConfigDic.Find(elementIndex);
    // A cell with no entry is left without a mark, while Random goes on to show an empty text.
    if (!gen) return;
    EditorGenTypeMarkU::Show(bearBoxObj,
                             *gen == RandomGenType::Yes  ? "1"
                             : *gen == RandomGenType::No ? "0"
                                                         : "",
                             Color(0.6f, 0.1f, 0.1f, 1)); // dark red, to read on the box
}

void BearBox::Init_Edit(int tileIndex, Ref<Node> elementObj) {
    BearBoxU::ShowBearBoxGenTypeMark_Edit(elementObj, tileIndex);
}
