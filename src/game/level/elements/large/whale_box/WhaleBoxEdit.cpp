/*
 * Describes the whale tank to the level editor once, as a record map, a picture list, an offset
 * and an arrival step. The three public functions pass that description on to the shared
 * LargeEditU code.
 */
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/elements/large/LargeEdit.h"
#include "game/level/elements/large/whale_box/WhaleBox.h"

void WhaleBox::InitInEdit() {
    for (const Ref<Animator>& wave : _minnowWaveAnimators)
        if (wave) wave->node->SetLocalScale(Vec3(0.6f, 1, 1));
}

namespace WhaleBoxU {

namespace {

void Arrive(LargeSprite& picture, const WhaleBoxConfig& record) {
    picture.Init(record);
    // The cast holds because Arrive is handed out only inside the whale tank's own kind.
    static_cast<WhaleBox&>(picture).InitInEdit();
}

const LargeEditU::Kind<WhaleBoxConfig>& Kind() {
    // Built on the first call, then shared by adding, removing and redrawing.
    static const LargeEditU::Kind<WhaleBoxConfig> kind{&LevelConfig::whaleBoxConfigDic, &LEMgr::whaleBoxList,
                                                       Vec3(1.1f, -1.1f, 0), &Arrive};
    return kind;
}

} // namespace

void Add(int elementIndex) { LargeEditU::Add(Kind(), std::make_shared<WhaleBoxConfig>(elementIndex)); }
void Remove(int elementIndex) { LargeEditU::Remove(Kind(), elementIndex); }
void UpdateSprite_Edit() { LargeEditU::UpdateSprite_Edit(Kind()); }

} // namespace WhaleBoxU

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Large, .order = 170, .code = int(LargeElementType::WhaleBox)});
