/*
 * Draws the chains over a piece and snaps them one hit at a time. The hit points are the number of
 * chains, and that number, read as a CoverType, also picks the break effect. ShowChains brings the
 * picture in line with the count after every way it can be set here.
 */
#include "game/level/elements/layers/ChainLock.h"

#include "engine/animation/Animator.h"
#include "game/core/DeviceU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/logic/ILevelLogic.h"

FIELDS(ChainLock, REQUIRED(spineLeft).Clips("active"), REQUIRED(spineRight).Clips("active"));

namespace {
constexpr std::string_view kChainLight = "ChainLock/ChainLockParticle_Light";
}

void ChainLock::OnEnable() {
    CoverSprite::OnEnable();
    // A reused object may still show the chains of its last use.
    ShowChains();
}

void ChainLock::OnPreLoad(int count) {
    CoverSprite::OnPreLoad(count);
    // Fills one pool per count, under the same key that Attacked uses, so the CoverType numbers
    // have to match the chain counts.
    for (int chain = 1; chain <= GetMaxHp(); ++chain) FxPool::Instance()->SetCoverParticlePool(CoverType(chain), count);
    if (!DeviceU::IsSuperLowDevice()) FxPool::Instance()->SetCoverParticlePool(kChainLight, count);
}

void ChainLock::SetHp(int showHp) {
    StoreShowHp(showHp);
    StoreHp(showHp);
    ShowChains();
}

void ChainLock::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit()) return;
    // Read before the base class handles the hit, so the effect belongs to the chain that snaps:
    // with two chains it is the one for 2.
    const CoverType snapped{showHp()};
    CoverSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    if (!DeviceU::IsSuperLowDevice())
        FxPool::PlayAt(FxPool::Instance()->GetCoverParticlePool(kChainLight), CellPosition());
    FxPool::PlayAt(FxPool::Instance()->GetCoverParticlePool(snapped), CellPosition());
}

void ChainLock::Destroyed() {
    CoverSprite::Destroyed();
    CoverSpriteU::Remove<ChainLock>(elementIndex);
    ILevelLogic::Instance()->CheckExitCollect();
}

void ChainLock::OnClick() {
    // With one chain left the left one is switched off, so only the right one is animated.
    if (spineLeft->IsActiveAndEnabled()) spineLeft->Play("active");
    spineRight->Play("active");
    AudioMgr::PlaySound("LevelScene/SFX_Elements_ChainClick");
}

void ChainLock::UpdateElementSprite() {
    ShowChains();
    if (!DeviceU::IsSuperLowDevice()) spineRight->Play("active");
}

void ChainLock::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/SFX_Elements_Chain"); }

void ChainLock::ShowChains() { spineLeft->node->SetActive(showHp() > 1); }

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Cover, Shape::Plain, CoverType::ChainLock1);
LEVEL_CACHE_SHAPE(Layer::Cover, Shape::Hp, CoverType::ChainLock2);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Cover, .order = 10, .code = int(CoverType::ChainLock1)});
