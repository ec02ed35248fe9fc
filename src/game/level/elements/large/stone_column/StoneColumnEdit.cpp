/*
 * Connects stone columns to the level editor's common routines for elements drawn along a line,
 * which do the adding, removing and redrawing from one description.
 */
#include "game/level/elements/large/stone_column/StoneColumn.h"

#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"

namespace StoneColumnU {

namespace {

const LargeEditU::LineKind<StoneColumnConfig>& Kind() {
    // The lambda picks the prefab by the record's direction. Of the two notices, the first refuses
    // a crooked line and the second a place already taken.
    static const LargeEditU::LineKind<StoneColumnConfig> kind{
        &LevelConfig::stoneColumnDic,
        &LEMgr::stoneColumnList,
        "石柱只能放在一条直线上！",
        "这个位置石柱已存在！",
        false,
        [](const StoneColumnConfig& record) { return record.GetPrefabNameByDirType(); }};
    return kind;
}

} // namespace

void Add_Edit(int start, int end) { LargeEditU::Add_Edit(Kind(), start, end); }
void Remove_Edit(int elementIndex) { LargeEditU::Remove_Edit(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace StoneColumnU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 100, .code = int(LargeElementType::StoneColumn)});
