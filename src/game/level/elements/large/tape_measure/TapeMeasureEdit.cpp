#include "game/level/elements/large/tape_measure/TapeMeasure.h"

#include "game/level/elements/large/LargeEdit.h"

namespace TapeMeasureU {

namespace {

const LargeEditU::LineKind<TapeMeasureConfig>& Kind() {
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
