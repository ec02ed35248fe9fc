/*
 * Takes one shown hit point per hit. While some are left, Attacked plays the chips and the hop; on
 * the last one it counts the statue for its goal at once, and Break then gives up the cell and
 * refreshes the goal panel, after the delay if there is one. The effects played here come from
 * pools that OnPreLoad has to fill first.
 */
#include "game/level/elements/barrier/owl_statue/OwlStatue.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Delay.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(OwlStatue, OPTIONAL(jumpAnimator).Clips("OwlJumpClip"));

namespace {
constexpr std::string_view kSmoke = "OwlStatue/OwlBreakParticle_smoke";
constexpr std::string_view kCollect = "OwlStatue/OwlBreakParticle_collect";

// Takes the hit points left after a hit and gives the stage before it: 2 left is OwlStatue1 + 2,
// the stage of three. This needs the three stages to stay consecutive in the enum.
BarrierElementType StageWith(int hitPoints) {
    return BarrierElementType(int(BarrierElementType::OwlStatue1) + hitPoints);
}
} // namespace

// Shown and real hit points are set alike, so a statue set this way starts with no hit booked on
// it.
void OwlStatue::SetHp(int showHp) {
    StoreShowHp(showHp);
    StoreHp(showHp);
    UpdateElementSprite();
}

void OwlStatue::Attacked(int, bool, float delay, bool, bool) {
    if (RefusesSpentHit()) return;
    AddAndReduceOrder_OnAtk(1.5f);
    StoreShowHp(showHp() - 1);
    if (showHp() > 0) {
        // The chips of the stage it had: a statue of three shows the third's, then the second's.
        FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(StageWith(showHp())), CellPosition());
        UpdateElementSprite();
        if (jumpAnimator) jumpAnimator->SetTrigger("OwlJumpClip");
    } else {
        // The answer is fixed before this statue is counted and is carried through the delay, so
        // neither its own count nor another one made during the wait can change whether the panel
        // refreshes.
        const bool goalNeedsIt = CollectTargetU::isNeedCollect(collectType);
        LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
        if (delay > 0)
            Delay(node, delay, {this, [this, goalNeedsIt] { Break(goalNeedsIt); }});
        else
            Break(goalNeedsIt);
        SendRescueEnergy();
    }
    PlayBeAttackedSound();
}

void OwlStatue::Break(bool goalNeedsIt) {
    FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kCollect), CellPosition());
    Destroyed();
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    if (goalNeedsIt && goalIndex != -1) ObserverMgr::notifyObserver("LevelUI_RefreshTarget", goalIndex, false);
}

// Chooses by what is left after the hit, so Attacked calls it once the shown count is down: 2 left
// plays Break3, 1 left Break2.
void OwlStatue::PlayBeAttackedSound() {
    if (showHp() > 1)
        AudioMgr::PlaySound("LevelScene/Owl_Statue_Break3");
    else if (showHp() == 1)
        AudioMgr::PlaySound("LevelScene/Owl_Statue_Break2");
    else
        AudioMgr::PlaySound("LevelScene/SFX_Elements_OwlStatue");
}

void OwlStatue::OnClick() {
    BarrierSprite::OnClick();
    AudioMgr::PlaySound("LevelScene/Owl_Statue_Click");
    // Copied at the click, so the smoke 0.16 seconds later rises there wherever the statue is by
    // then.
    const Vec3 where = CellPosition();
    Delay(node, 0.16f, {this, [where] { FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kSmoke), where); }});
}

void OwlStatue::OnPreLoad(int count) {
    BarrierSprite::OnPreLoad(count);
    // With a maximum of three this fills the pools of OwlStatue2 and OwlStatue3. The first stage
    // needs none, because the last hit plays kCollect instead.
    for (int stage = 1; stage < GetMaxHp(); ++stage)
        FxPool::Instance()->SetBarrierParticlePool(StageWith(stage), count);
    FxPool::Instance()->SetBarrierParticlePool(kSmoke, count);
    FxPool::Instance()->SetBarrierParticlePool(kCollect, count);
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Barrier, Shape::Plain, BarrierElementType::OwlStatue1);
LEVEL_CACHE_SHAPE_RUN(Layer::Barrier, Shape::Hp, BarrierElementType::OwlStatue2, BarrierElementType::OwlStatue3);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 30, .code = int(BarrierElementType::OwlStatue1)});
