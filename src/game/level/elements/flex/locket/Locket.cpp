/*
 * Drives a locket by its shown layers alone, since Hp() is worked out from showHp() and the locks,
 * and StoreHp() does nothing. Attacked() lets the base class take the hit, then chooses the
 * effect, the shake or the rescue energy from the layers left.
 */
#include "game/level/elements/flex/locket/Locket.h"

#include "engine/animation/Animator.h"
#include "game/core/AnimationClipName.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheFormat.h"

FIELDS(Locket);

void Locket::OnPreLoad(int count) {
    FlexSprite::OnPreLoad(count);
    // One pool for each layer: an excel->Hp of 3 fills Locket1, Locket2 and Locket3, so these
    // types must stay consecutive in the enum.
    for (int layer = 0; layer < excel->Hp; ++layer)
        FxPool::Instance()->SetFlexParticlePool(FlexElementType(int(FlexElementType::Locket1) + layer), count);
}

void Locket::SetHp(int value) {
    StoreShowHp(value);
    UpdateElementSprite();
}

void Locket::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool isMatched) {
    // A locket with no layers left ignores the hit, so its energy is not sent twice.
    if (showHp() < 1) return;
    FlexSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, isMatched);
    const int left = showHp();
    // Three layers hit once leave 2, and Locket1 + 2 is Locket3. A larger remainder would point
    // past the last locket type.
    if (left > 2) return;
    // The effect of the layer just lost: the outermost is Locket3's.
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(FlexElementType(int(FlexElementType::Locket1) + left)),
                   node->Position());
    if (left > 0) {
        if (animator) {
            SetAnimating(true);
            animator->SetTrigger(AnimationClipName::CommonShakeClip_1);
        }
    } else {
        SendRescueEnergy();
    }
}

void Locket::PlayBeAttackedSound() {
    if (showHp() < 1)
        AudioMgr::PlaySound("LevelScene/Locket_Break1");
    else if (showHp() <= 2)
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Golden_Heart_Pendant_Break");
}

void Locket::OnClick() {
    FlexSprite::OnClick();
    AudioMgr::PlaySound(showHp() <= 1 ? "LevelScene/Locket_Click"
                                      : "LevelScene/SFX_Elements_Golden_Heart_Pendant_Click");
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Plain, FlexElementType::Locket1);
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Hp, FlexElementType::Locket2, FlexElementType::Locket3);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 100, .code = int(FlexElementType::Locket1)});
