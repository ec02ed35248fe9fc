/*
 * Lets the level editor place, alter and remove machines through the shared LargeEditU routines.
 * Add first looks for a record covering the cell and builds a new one only if there is none, while
 * Arrive, passed along in Kind, sets up a picture and places it by size.
 */
#include "game/level/elements/large/gacha/Gacha.h"

#include "engine/scene/Node.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"

namespace GachaU {

namespace {

// A large machine stands over three rows and two columns, a small one over two rows of one.
void Arrive(LargeSprite& picture, const GachaConfig& record) {
    picture.Init(record);
    // The offset is a share of the parent's size: under a parent of 100 by 100 a large machine
    // moves to (60, -110). Without a parent it stays at the origin.
    const Vec2 cell = picture.node->Parent() ? Vec2(picture.node->Parent()->Size()) : Vec2(0);
    const Vec2 offset = record.isLarge ? Vec2(0.6f, -1.1f) : Vec2(0, -0.55f);
    picture.node->SetLocalPosition(Vec3(offset * cell, 0));
}

const LargeEditU::Kind<GachaConfig>& Kind() {
    static const LargeEditU::Kind<GachaConfig> kind{&LevelConfig::gachaConfigDic, &LEMgr::gachaList, Vec3(0), &Arrive};
    return kind;
}

} // namespace

void Add(int elementIndex, bool isLarge, bool isOpening) {
    auto& records = EditedLevel().gachaConfigDic;
    for (const auto& [anchor, record] : records)
        if (record && record->Contain(elementIndex)) {
            record->isOpening = isOpening;
            return UpdateSprite_Edit();
        }
    const auto record = std::make_shared<GachaConfig>(elementIndex, isLarge, isOpening);
    // An index of -1 marks a cell off the map. Checking before the record is stored leaves the
    // level unchanged when the machine does not fit.
    if (std::ranges::find(record->areaIndexList, -1) != record->areaIndexList.end())
        return EditorU::Notice("扭蛋机占地超出地图！");
    LargeEditU::Add(Kind(), record);
}

void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace GachaU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 200, .code = int(LargeElementType::Gacha)});
