#include "game/level/elements/large/tnt/TNT.h"

#include "engine/scene/Node.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"

namespace TntU {

namespace {
// The cake shows itself unlit, as it comes.
void Arrive(LargeSprite&, const TntConfig&) {}

const LargeEditU::Kind<TntConfig>& Kind() {
    static const LargeEditU::Kind<TntConfig> kind{&LevelConfig::tntConfigDic, &LEMgr::TntList, Vec3(0.5f, -0.5f, 0),
                                                  &Arrive};
    return kind;
}

} // namespace

void Add(int elementIndex) { LargeEditU::Add(Kind(), std::make_shared<TntConfig>(elementIndex)); }
void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace TntU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 60, .code = int(LargeElementType::TNT)});
