/*
 * Connects the level editor to the shared large element code: Add, Remove and UpdateSprite_Edit
 * all pass the one description from Kind to LargeEditU.
 */
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"
#include "game/level/elements/large/milk_basket/MilkBasket.h"

namespace MilkBasketU {

namespace {

const LargeEditU::Kind<MilkBasketConfig>& Kind() {
    // Built on the first call and kept, so every call gets a reference to the same object.
    static const LargeEditU::Kind<MilkBasketConfig> kind{&LevelConfig::milkBasketConfigDic, &LEMgr::milkBasketList,
                                                         Vec3(0.5f, -0.5f, 0)};
    return kind;
}

} // namespace

void Add(int elementIndex) { LargeEditU::Add(Kind(), std::make_shared<MilkBasketConfig>(elementIndex)); }
void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace MilkBasketU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 10, .code = int(LargeElementType::MilkBasket)});
