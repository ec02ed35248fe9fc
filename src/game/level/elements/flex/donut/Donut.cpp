/*
 * Sets up a one-hit element and adds its own effects, sounds and counting to the base class's
 * handling of hits. OnEnable gives it one hit point, which SetHp may replace afterwards; Attacked
 * hands the hit to the base class, then looks at what is left.
 */
#include "game/level/elements/flex/donut/Donut.h"

#include "engine/animation/Animator.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(Donut, REQUIRED(shakeAnimator).Clips("GoldCoinClickClip"));

namespace {
constexpr std::string_view kCrumbs = "Donut/DonutParticle";
constexpr std::string_view kSparkle = "Total/CollectParticle";
} // namespace

void Donut::OnEnable() {
    FlexSprite::OnEnable();
    // Hp and showHp start equal, as they do while no hit is booked.
    StoreHp(1);
    StoreShowHp(1);
    UpdateElementSprite();
}

void Donut::OnPreLoad(int count) {
    FxPool::Instance()->SetFlexParticlePool(kCrumbs, count);
    FxPool::Instance()->SetTerrianParticlePool(kSparkle, count);
}

void Donut::SetHp(int showHp) {
    StoreShowHp(showHp);
    StoreHp(showHp);
    UpdateElementSprite();
}

void Donut::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit()) return;
    // The match flag is passed on as false whatever the caller gave. The base call comes first
    // because showHp is read after it.
    FlexSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
    if (showHp() < 1) SendRescueEnergy();
}

void Donut::Destroyed() {
    FxPool::PlayAt(FxPool::Instance()->GetTerrianParticlePool(kSparkle), node->Position());
    FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(kCrumbs), node->Position());
    FlexSprite::Destroyed();
}

void Donut::Collected() {
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    // Without a goal for this type nothing is counted and the display is not refreshed.
    if (goalIndex == -1) return;
    LevelSceneMgr::addAlreadyCollectCount(collectType, 1);
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget", goalIndex, false);
}

void Donut::OnClick() {
    AudioMgr::PlaySound("LevelScene/SFX_Elements_DonutClick");
    shakeAnimator->Play("GoldCoinClickClip");
    AddAndReduceOrder_OnClick(0.5f);
}

void Donut::PlayBeAttackedSound() {
    // Goes by the shown points left at the call, so the break sound needs the hit to have been
    // taken off already.
    AudioMgr::PlaySound(showHp() < 1 ? "LevelScene/SFX_Elements_DonutBreak" : "LevelScene/SFX_Elements_Donut");
}

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Plain, FlexElementType::Donut1);
// These two keep their hit points in the file, while Donut1 is kept without them.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Hp, FlexElementType::Donut2, FlexElementType::Donut3);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 50, .code = int(FlexElementType::Donut1)});
