/*
 * Connects both tape measures, the candy column and the ruler box, to the level editor's common
 * routines for elements drawn along a line. Each has its own description with its own list,
 * notices and prefab choice, so the two never share records.
 */
#include "game/level/elements/large/tape_measure/TapeMeasure.h"

#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"
#include "game/level/elements/large/tape_measure/TapeMeasure2.h"

namespace TapeMeasureU {

namespace {

const LargeEditU::LineKind<TapeMeasureConfig>& Kind() {
    // Made once and kept, as the calls below all pass the same description. The prefab depends on
    // the record's direction.
    static const LargeEditU::LineKind<TapeMeasureConfig> kind{
        &LevelConfig::tapeMeasureDic,
        &LEMgr::tapeMeasureList,
        "糖柱-旧卷尺 只能放在一条直线上！",
        "这个位置糖柱已存在！",
        false,
        [](const TapeMeasureConfig& record) { return record.GetPrefabNameByDirType(); }};
    return kind;
}

} // namespace

void Add_Edit(int start, int end) { LargeEditU::Add_Edit(Kind(), start, end); }
void Remove_Edit(int elementIndex) { LargeEditU::Remove_Edit(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace TapeMeasureU

namespace TapeMeasure2U {

namespace {

// The box on the start cell, its tape stretched to the end cell.
const LargeEditU::LineKind<TapeMeasure2Config>& Kind() {
    // Unlike the candy column, this kind brings its own step for setting up the picture, since the
    // tape has to be fitted to the line's length.
    static const LargeEditU::LineKind<TapeMeasure2Config> kind{
        &LevelConfig::tapeMeasure2Dic,
        &LEMgr::tapeMeasure2List,
        "新卷尺只能放在一条直线上！",
        "这个位置卷尺已存在！",
        true,
        [](const TapeMeasure2Config& record) { return record.GetPrefabNameByDirType(); },
        [](LargeSprite& picture, const TapeMeasure2Config& record) {
            // Init comes first: the stretch reads the hit points and direction that it stores, and
            // overwrites the tape position that it sets. A picture of another class gets Init
            // alone.
            picture.Init(record);
            if (auto* ruler = dynamic_cast<TapeMeasure2*>(&picture)) ruler->SetMainBodyScaleY_Edit();
        }};
    return kind;
}

} // namespace

void Add_Edit(int start, int end) { LargeEditU::Add_Edit(Kind(), start, end); }
void Remove_Edit(int elementIndex) { LargeEditU::Remove_Edit(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace TapeMeasure2U

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 20, .code = int(LargeElementType::TapeMeasure)});
