/*
 * Binds the henhouse to the shared editor code for large elements: Kind names the config
 * dictionary, the sprite list and the Arrive callback, and Add, Remove and UpdateSprite_Edit hand
 * that one description to LargeEditU.
 */
#include "game/level/elements/large/henhouse/Henhouse.h"

#include "engine/scene/Node.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"

namespace HenhouseU {

namespace {
// It shows its pair in blue, as a chicken does.
void Arrive(LargeSprite& picture, const HenhouseConfig& record) {
    picture.Init(record);
    EditorGenTypeMarkU::Show(picture.node, std::to_string(record.pairId), Color(0, 0, 1, 1));
}

const LargeEditU::Kind<HenhouseConfig>& Kind() {
    // A function-local static is built on the first call, so it doesn't depend on the order in
    // which other files' statics are set up.
    static const LargeEditU::Kind<HenhouseConfig> kind{&LevelConfig::henhouseConfigDic, &LEMgr::henhouseList,
                                                       Vec3(0.6f, -0.6f, 0), &Arrive};
    return kind;
}

} // namespace

void Add(int elementIndex, uint8_t pairId) {
    LargeEditU::Add(Kind(), std::make_shared<HenhouseConfig>(elementIndex, pairId));
}

void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace HenhouseU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 180, .code = int(LargeElementType::Henhouse)});
