/*
 * Runs a biscuit's layers, crumbs, clips and sounds. A hit goes through the base class and then
 * picks its crumbs by the layers left. The hitByRowCol flag, set from outside just before a hit,
 * changes the sound of that one hit.
 */
#include "game/level/elements/flex/biscuit/Biscuit.h"

#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheFormat.h"

FIELDS(Biscuit);

namespace {
constexpr std::string_view kLastLayerTap = "Biscuit/BiscuitParticle1_Click";
constexpr std::string_view kLayersTap = "Biscuit/BiscuitParticle3_2_Click";

// The crumbs of the layer that a hit broke off, known by the layers it left: the last hit shows those of the thinnest.
FlexElementType CrumbsOf(int layersLeft) {
    // Layers left of 2 give Biscuit1 + 2, which is Biscuit3; a count below zero is treated as 0
    // and gives Biscuit1.
    return FlexElementType(int(FlexElementType::Biscuit1) + std::max(layersLeft, 0));
}
} // namespace

void Biscuit::OnEnable() {
    FlexSprite::OnEnable();
    // A flag left over from earlier use would give the next hit the wrong sound.
    hitByRowCol = false;
    UpdateElementSprite();
    PlayAnimation("BiscuitIdle");
}

void Biscuit::OnPreLoad(int count) {
    // Runs from 0 to one below the maximum, since a hit leaves at least one layer fewer than the
    // biscuit had.
    for (int layersLeft = 0; layersLeft < GetMaxHp(); ++layersLeft)
        FxPool::Instance()->SetFlexParticlePool(CrumbsOf(layersLeft), count);
    // OnClick plays the tap crumbs under this same device test, so the two conditions have to
    // change together.
    if (!DeviceU::IsHighDevice()) return;
    FxPool::Instance()->SetFlexParticlePool(kLastLayerTap, count);
    FxPool::Instance()->SetFlexParticlePool(kLayersTap, count);
}

void Biscuit::SetHp(int showHp) {
    StoreShowHp(showHp);
    StoreHp(showHp);
    UpdateElementSprite();
}

void Biscuit::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit()) return;
    // The base runs first because the crumbs and the rescue energy below depend on the layers left
    // after the hit.
    FlexSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(CrumbsOf(showHp())), CellPosition());
    PlayAnimation("BiscuitBeAttackedClip");
    if (showHp() < 1) SendRescueEnergy();
}

void Biscuit::MarkAndReturnToPool() {
    // Leaves the hit or tap clip before the base class puts the biscuit away.
    PlayAnimation("BiscuitIdle");
    FlexSprite::MarkAndReturnToPool();
}

void Biscuit::OnClick() {
    PlayAnimation("BiscuitParticle_Click");
    if (DeviceU::IsHighDevice())
        FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(showHp() <= 1 ? kLastLayerTap : kLayersTap),
                       CellPosition());
    AudioMgr::PlaySound("LevelScene/SFX_Elements_BiscuitClick");
    AddAndReduceOrder_OnClick(0.5f);
}

void Biscuit::PlayBeAttackedSound() {
    // Reads the flag and clears it in one step, so a later plain hit crumbles again unless the
    // flag is set anew.
    AudioMgr::PlaySound(std::exchange(hitByRowCol, false) ? "LevelScene/SFX_Elements_CookieShatter"
                                                          : "LevelScene/SFX_Elements_CookiesCrumbled");
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Plain, FlexElementType::Biscuit1);
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Hp, FlexElementType::Biscuit2, FlexElementType::Biscuit3);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 70, .code = int(FlexElementType::Biscuit3)});
