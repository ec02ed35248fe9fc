/*
 * Keeps the edited level's coil records and their pictures in step. Adding first looks for a coil
 * that already covers the cell and rewrites its numbers, and only otherwise builds and checks a
 * new record. Storing, removing and redrawing go through the shared LargeEditU functions, which
 * learn from Kind which dictionary, picture list and drawing callback belong to coils.
 */
#include "game/level/elements/large/tesla/Tesla.h"

#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"

namespace TeslaU {

namespace {
// It shows the batteries it needs and its turn.
void Arrive(LargeSprite& picture, const TeslaConfig& record) {
    picture.Init(record);
    EditorGenTypeMarkU::Show(picture.node, Format("{0}/{1}", record.collectCount, record.collectPriority),
                             Color(1, 1, 1, 1));
}

const LargeEditU::Kind<TeslaConfig>& Kind() {
    static const LargeEditU::Kind<TeslaConfig> kind{&LevelConfig::teslaConfigDic, &LEMgr::teslaList,
                                                    Vec3(0.6f, -1.1f, 0), &Arrive};
    return kind;
}

} // namespace

void Add(int elementIndex, int collectCount, int collectPriority) {
    auto& records = EditedLevel().teslaConfigDic;
    // The match is by footprint, so clicking a cell of a coil edits that coil, and the return
    // keeps a second record from being made.
    for (const auto& [anchor, record] : records)
        if (record && record->Contain(elementIndex)) {
            record->collectCount = collectCount;
            record->collectPriority = collectPriority;
            return UpdateSprite_Edit();
        }
    const auto record = std::make_shared<TeslaConfig>(elementIndex, collectCount, collectPriority);
    // A -1 in the new footprint stands for a cell off the board; the record is refused before
    // anything is stored.
    if (std::ranges::find(record->areaIndexList, -1) != record->areaIndexList.end())
        return EditorU::Notice("特斯拉电箱占地超出地图！");
    if (records.contains(elementIndex)) return EditorU::Notice("这个位置特斯拉电箱已存在！");
    LargeEditU::Add(Kind(), record);
}

void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace TeslaU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 190, .code = int(LargeElementType::Tesla)});
