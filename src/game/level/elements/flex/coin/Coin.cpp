/*
 * Plays the looks and sounds of a layered coin and leaves the taking of hits to FlexSprite.
 * Collecting one raises the level's coin count and then notifies observers with the coin's cell.
 */
#include "game/level/elements/flex/coin/Coin.h"

#include "engine/animation/Animator.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheFormat.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(Coin, REQUIRED(shakeAnimator).Clips("GoldCoinClickClip"));

namespace {
constexpr int kCoinLevelEffects = 40;
}

void Coin::OnPreLoad(int count) {
    if (!DeviceU::IsHighDevice()) return;
    // A coin level gets a pool of 40 effects whatever count says; other levels follow count.
    const bool coinLevel = ILevelLogic::Instance()->levelConfig->levelDifficultyType == LevelDifficultyType::Coin;
    FxPool::Instance()->SetFlexParticlePool(FlexElementType::Coin, coinLevel ? kCoinLevelEffects : count);
}

void Coin::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool) {
    if (RefusesSpentHit()) return;
    // Read before the base call takes the hit, so this is the number of layers before it: a coin
    // of 3 shakes on the hits at 3 and 2, and not on the one at 1.
    if (showHp() > 1) shakeAnimator->Play("GoldCoinClickClip");
    FlexSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, false);
}

void Coin::Destroyed() {
    // OnPreLoad fills this pool under the same device test.
    if (DeviceU::IsHighDevice())
        FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool(FlexElementType::Coin), CellPosition());
    FlexSprite::Destroyed();
}

// The level screen flies a coin from the cell to the goal.
void Coin::Collected() {
    // The count goes up first, so observers that read it see this coin included.
    LevelSceneMgr::AddCollectCoinCount();
    ObserverMgr::notifyObserver("CoinLvCoin", elementIndex);
}

void Coin::OnClick() {
    AudioMgr::PlaySound("LevelScene/Coin_Click");
    shakeAnimator->Play("GoldCoinClickClip");
    AddAndReduceOrder_OnClick(0.5f);
}

void Coin::PlayBeAttackedSound() { AudioMgr::PlaySound("LevelScene/Coin_Crush"); }

// What the unfinished-level file keeps of it.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Plain, FlexElementType::Coin);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 150, .code = int(FlexElementType::Coin)});
