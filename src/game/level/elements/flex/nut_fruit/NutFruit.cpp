#include "game/level/elements/flex/nut_fruit/NutFruit.h"

#include "engine/animation/Animator.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(NutFruit, REQUIRED(contentAnimator).Clips("NutParticle_Hit"));

namespace {
std::string BreakOf(int layers) { return Format("NutFruit/NutParticle_Break{0}", layers); }
} // namespace

void NutFruit::OnPreLoad(int count) {
    FlexSprite::OnPreLoad(count);
    for (int layers = 1; layers <= excel->Hp; ++layers) FxPool::Instance()->SetFlexParticlePool(BreakOf(layers), count);
    if (DeviceU::IsHighDevice()) FxPool::Instance()->SetFlexParticlePool("NutFruit/NutTrailParticle_Collect", count);
}

void NutFruit::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    UpdateElementSprite();
}

void NutFruit::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                        bool isMatched) {
    if (RefusesSpentHit()) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(BreakOf(showHp())),
                   level ? level->getTilePosition(elementIndex) : node->Position());
    FlexSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, isMatched);
    if (contentAnimator->Enabled()) contentAnimator->Play("NutParticle_Hit", 0, 0);
    if (showHp() < 1) SendRescueEnergy();
}

void NutFruit::PlayBeAttackedSound() {
    AudioMgr::PlaySound(showHp() < 1 ? "LevelScene/Nut_In_Collect" : "LevelScene/Nut_Crush");
}

void NutFruit::OnClick() {
    FlexSprite::OnClick();
    AudioMgr::PlaySound("LevelScene/Nut_Click");
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Hp, FlexElementType::NutFruit);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 120, .code = int(FlexElementType::NutFruit)});
