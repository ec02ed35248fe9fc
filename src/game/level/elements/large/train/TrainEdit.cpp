#include "game/level/elements/large/train/Train.h"

#include "game/core/ElementU.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"

namespace TrainU {

namespace {
constexpr LargeEditU::Drawn kDrawn = &LEMgr::trainList;
} // namespace

void UpdateSprite_Edit() {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    LargeEditU::Clear(kDrawn);
    // Each on its start cell, which keys it. A track of no cells, which only a broken file gives, has nothing to draw.
    for (const auto& [start, record] : EditedLevel().trainConfigDic) {
        if (!record || record->areaIndexList.empty()) continue;
        LargeEditU::DrawOne(QVAssetPath::GetPrefabFullPath(LargeElementType::Train), record->elementIndex, kDrawn,
                            Vec3(0), [record](LargeSprite& picture) { picture.Init(*record); });
    }
}

void Add_Edit(int startIndex, int endIndex) {
    if (ElementU::GetRow(startIndex) != ElementU::GetRow(endIndex) &&
        ElementU::GetCol(startIndex) != ElementU::GetCol(endIndex))
        return EditorU::Notice("小火车只能放在一条直线上！");
    if (startIndex == endIndex) return EditorU::Notice("至少2格");
    auto& trains = EditedLevel().trainConfigDic;
    if (trains.contains(startIndex)) return EditorU::Notice("这个位置小火车已存在！");

    // A drag from the end of a track carries it on, but never back over its last leg.
    for (const auto& [start, record] : trains) {
        if (!record || record->cornerIndexList.empty() || record->cornerIndexList.back() != startIndex) continue;
        const std::vector<int>& cells = record->areaIndexList;
        if (cells.size() >= 2 && ElementU::GetDirection4(cells.back(), cells[cells.size() - 2]) ==
                                     ElementU::GetDirection4(cells.back(), endIndex))
            return EditorU::Notice("小火车续接不能重叠！");
        record->AppendLine(endIndex);
        UpdateSprite_Edit();
        EditorU::SetAreaLargeType(record->areaIndexList, LargeElementType::Train);
        return;
    }

    const auto record = std::make_shared<TrainConfig>(startIndex, endIndex);
    trains[startIndex] = record;
    UpdateSprite_Edit();
    EditorU::SetAreaLargeType(record->areaIndexList, LargeElementType::Train);
}

void Remove_Edit(int elementIndex) {
    auto& trains = EditedLevel().trainConfigDic;
    for (const auto& [start, record] : trains) {
        if (!record || !record->Contain(elementIndex)) continue;
        const std::shared_ptr<TrainConfig> gone = record;
        const int key = start;
        trains.erase(key);
        UpdateSprite_Edit();
        EditorU::SetAreaRandomType(gone->areaIndexList);
        return;
    }
}

} // namespace TrainU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 110, .code = int(LargeElementType::Train)});
