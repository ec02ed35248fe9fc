/*
 * Keeps a crate's planks as its hit points and plays the splinters, clips and sounds of a hit or a
 * tap. A hit passes through the base class first; what is shown and heard afterwards follows from
 * the count of planks left. Preloading fills the same particle pools that the hits later draw
 * from.
 */
#include "game/level/elements/barrier/wood_box/WoodBox.h"

#include "engine/animation/Animator.h"
#include "game/core/AnimationClipName.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheFormat.h"

FIELDS(WoodBox);

void WoodBox::SetHp(int showHp) {
    StoreShowHp(showHp);
    StoreHp(showHp);
    UpdateElementSprite();
}

void WoodBox::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    // A refused hit ends here, so it makes no splinters and sends no rescue energy.
    if (RefusesSpentHit()) return;
    // This comes before the lines below because they read the count that is left. With 2 planks
    // left, the splinters are those of WoodBox1 + 2.
    BarrierSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    if (animator && animator->Enabled()) animator->SetTrigger(AnimationClipName::CommonBigClip_1);
    // The splinters of the plank that came off: WoodBox1's for the last one.
    const BarrierElementType broken{int(BarrierElementType::WoodBox1) + showHp()};
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(broken), CellPosition());
    if (showHp() == 0) SendRescueEnergy();
}

void WoodBox::PlayBeAttackedSound() {
    AudioMgr::PlaySound(showHp() <= 0 ? "LevelScene/SFX_Elements_WoodenBox" : "LevelScene/SFX_Elements_HighWoodenBox");
}

void WoodBox::OnClick() {
    AudioMgr::PlaySound("LevelScene/SFX_Elements_BoxCollision");
    if (animator && animator->Enabled()) animator->SetTrigger(AnimationClipName::CommonShakeClip_1);
    AddAndReduceOrder_OnClick(0.5f);
}

void WoodBox::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    // The offsets here match those used by Attacked: with a maximum of 5, layers 1 to 5 fill
    // offsets 0 to 4, one for each count a hit can leave.
    for (int layer = 1; layer <= GetMaxHp(); ++layer)
        FxPool::Instance()->SetBarrierParticlePool(BarrierElementType(int(BarrierElementType::WoodBox1) + layer - 1),
                                                   count);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Plain, BarrierElementType::WoodBox1);
LEVEL_CACHE_SHAPE_RUN(Layer::Barrier, Shape::Hp, BarrierElementType::WoodBox2, BarrierElementType::WoodBox5);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 80, .code = int(BarrierElementType::WoodBox1)});
