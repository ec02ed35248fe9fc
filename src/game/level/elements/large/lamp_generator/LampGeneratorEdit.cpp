// The lamp generator in the level editor: the marks of the cells its lamps go to.
#include "game/editor/EditorTargetArea.h"
#include "game/editor/LEMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"
#include "game/level/elements/large/lamp_generator/LampGenerator.h"

namespace LampGeneratorU {

namespace {

// What the shared line editing needs for this kind: the level's records, the drawn sprites, and
// the notices for a drag off a straight line and for a place already taken. Built once, on first
// use.
const LargeEditU::LineKind<LampGeneratorConfig>& Kind() {
    static const LargeEditU::LineKind<LampGeneratorConfig> kind{
        &LevelConfig::lampGeneratorDic, &LEMgr::lampGeneratorList, "台灯生成器只能放在一条直线上！",
        "这个位置台灯生成器已存在！"};
    return kind;
}

// The cells come out in ascending order, whichever corners the drag began and ended at.
std::vector<int> Rectangle(int startIndex, int endIndex) {
    std::vector<int> area;
    ElementU::GetAreaBetweenTwoIndex(startIndex, endIndex, area, false);
    std::ranges::sort(area);
    return area;
}

} // namespace

void Add_Edit(int startIndex, int endIndex) { LargeEditU::Add_Edit(Kind(), startIndex, endIndex); }

void Remove_Edit(int elementIndex) {
    LargeEditU::Remove_Edit(Kind(), elementIndex);
    // Only this one cell's mark goes; erasing a cell without a mark does nothing.
    EditedLevel().lampGeneratorTargetAreaDic.erase(elementIndex);
}

void Remove_Edit(int startIndex, int endIndex) {
    LevelConfig& level = EditedLevel();
    const std::vector<int> area = Rectangle(startIndex, endIndex);
    std::vector<int> starts;
    // The starts are gathered first because erasing from the dictionary inside this loop would
    // break the iteration. One shared cell is enough to take out the whole generator, and null
    // records are passed over.
    for (const auto& [start, record] : level.lampGeneratorDic)
        if (record && std::ranges::any_of(area, [&](int cell) { return record->Contain(cell); }))
            starts.push_back(start);
    for (const int start : starts) {
        // Keeps the record alive past the erase, since its cells are still needed afterwards.
        const std::shared_ptr<LampGeneratorConfig> gone = level.lampGeneratorDic.at(start);
        level.lampGeneratorDic.erase(start);
        EditorU::SetAreaRandomType(gone->areaIndexList);
    }
    for (const int cell : area) level.lampGeneratorTargetAreaDic.erase(cell);
    if (!starts.empty()) UpdateSprite_Edit();
    UpdateTargetArea_Edit();
}

// Does not call for a redraw itself; the rectangle overload does that once, after its last cell.
void PaintTargetArea_Edit(int tileIndex, TargetAreaType areaType) {
    LevelConfig& level = EditedLevel();
    if (IsGeneratorTile(tileIndex) || level.IsBare(tileIndex)) return;
    EditorTargetAreaU::Mark(level.lampGeneratorTargetAreaDic, tileIndex, areaType);
}

void PaintTargetArea_Edit(int startIndex, int endIndex, TargetAreaType areaType) {
    for (const int cell : Rectangle(startIndex, endIndex)) PaintTargetArea_Edit(cell, areaType);
    UpdateTargetArea_Edit();
}

bool IsGeneratorTile(int tileIndex) {
    return std::ranges::any_of(EditedLevel().lampGeneratorDic,
                               [&](const auto& entry) { return entry.second && entry.second->Contain(tileIndex); });
}

void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

void UpdateTargetArea_Edit() {
    // Without a level editor instance the call does nothing.
    if (LEMgr::Instance())
        EditorTargetAreaU::Redraw(EditedLevel().lampGeneratorTargetAreaDic, &LEMgr::lampGeneratorTargetAreaList);
}

void SetTargetAreaEnable_Edit(bool enable) {
    EditorTargetAreaU::SetEnable(&LEMgr::lampGeneratorTargetAreaList, enable);
}

} // namespace LampGeneratorU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 210, .code = int(LargeElementType::LampGenerator)});
