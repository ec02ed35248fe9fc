/*
 * Shows the candlestick either as a flat sprite, when at rest, or as a node tree with separate
 * candles and flames, for a short while after a hit or a tap. The shown count is the one number
 * stored: it decides which candles are lit, and Hp is worked out from it. OnCreate has to fill the
 * candle and flame lists before anything indexes them.
 */
#include "game/level/elements/flex/candlestick/Candlestick.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DeviceU.h"
#include "game/core/QVConst.h"
#include "game/core/sound/AudioMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/FxPool.h"
#include "game/level/cache/LevelCacheFormat.h"

FIELDS(Candlestick, REQUIRED(spineMecaim), REQUIRED(shakeAnimator).Clips("FallingDone", "FallingDone2"));

namespace {
constexpr float kSkeletonTime = 0.6333333f;
// By the number of candles left: the holder itself, then the right and the left candle.
constexpr std::string_view kBreaks[] = {"Candlestick/CandlestickBroken", "Candlestick/CandleBroken_Right",
                                        "Candlestick/CandleBroken_Left"};
} // namespace

void Candlestick::OnCreate() {
    FlexSprite::OnCreate();
    for (int candle = 0; candle < kMostCandles; ++candle) {
        candles.push_back(spineMecaim->Find(Format("candle{0}", candle)));
        // A missing node still adds an empty entry, so candles and fires keep the same index for
        // the same candle.
        const Ref<Node> flame = spineMecaim->Find(Format("candle{0}/flame", candle));
        fires.push_back(flame ? flame->GetComponent<Animator>() : nullptr);
    }
}

void Candlestick::OnEnable() {
    FlexSprite::OnEnable();
    ShowSprite();
}

void Candlestick::OnPreLoad(int count) {
    FlexSprite::OnPreLoad(count);
    for (const std::string_view effect : kBreaks) FxPool::Instance()->SetBarrierParticlePool(effect, count);
}

void Candlestick::Init(int tileIndex) {
    FlexSprite::Init(tileIndex);
    ShowCandles();
    PlayAnimation("idle");
}

void Candlestick::SetHp(int value) {
    // Hp follows from the shown count, so there is no second count to store here.
    StoreShowHp(value);
    ShowCandles();
    UpdateElementSprite();
}

void Candlestick::ShowCandles() {
    for (int candle = 0; candle < kMostCandles; ++candle) {
        // With a count of 2, candles 0 and 1 are lit and candle 2 is hidden.
        const bool lit = candle < showHp();
        if (candles[candle]) candles[candle]->SetActive(lit);
        if (fires[candle] && lit) fires[candle]->Play("burn");
    }
}

void Candlestick::BreakCandle(int index, bool) {
    if (index < 0 || index >= kMostCandles || !candles[index]) return;
    candles[index]->SetActive(false);
}

void Candlestick::ShakeByAttack() {
    for (int candle = 0; candle < std::min(showHp(), kMostCandles); ++candle)
        if (fires[candle]) fires[candle]->Play("flicker");
}

// Does the whole hit itself without calling the base class: the count, the effect, the collection
// and the removal.
void Candlestick::Attacked(int, bool, float, bool, bool) {
    if (RefusesSpentHit()) return;
    // With candles left, ShowSkeletonAWhile turns the node tree on anyway, so this device test
    // matters for the last hit.
    if (!DeviceU::IsLowDevice()) spineMecaim->SetActive(true);
    StoreShowHp(showHp() - 1);
    // Counted after the loss, this is also the index of the candle that goes out: a hit at 3
    // leaves 2, which hides candle 2 and plays kBreaks[2].
    const int left = showHp();
    BreakCandle(left, true);
    if (left < int(std::size(kBreaks)))
        FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool(kBreaks[left]), node->Position());
    if (left > 0) {
        ShowSkeletonAWhile();
        animator->Play("Click", 0, 0);
        UpdateElementSprite();
    } else {
        CollectIfNeeded();
        Destroyed();
        SendRescueEnergy();
    }
    // Comes after the count has dropped, because the sound is chosen by whether a candle is left.
    PlayBeAttackedSound();
}

void Candlestick::OnClick() {
    AudioMgr::PlaySound("LevelScene/Candle_Holder_Click");
    ShakeByAttack();
    ShowSkeletonAWhile();
    animator->Play("Click", 0, 0);
}

void Candlestick::PlayMoveEndAnim() {
    if (QVConst::useLogicDropEndMove || !shakeAnimator) return;
    // Switches between two clips, so a landing never asks for the state that is already current.
    shakeAnimator->Play(shakeAnimator->CurrentState() == "FallingDone" ? "FallingDone2" : "FallingDone");
}

void Candlestick::PlayBeAttackedSound() {
    AudioMgr::PlaySound(showHp() > 0 ? "LevelScene/Candle_Holder_Break1" : "LevelScene/Candle_Holder_Break");
}

void Candlestick::ShowSkeletonAWhile() {
    spriteRenderer->SetEnabled(false);
    spineMecaim->SetActive(true);
    SetAnimating(true);
    // Without this, the timer of an earlier hit would bring the sprite back too soon. A tap at 0 s
    // and a hit at 0.4 s keep the skeleton up until about 1.03 s, not 0.63 s.
    _delayRun.Cancel();
    _delayRun = Delay(node, kSkeletonTime, {this, &Candlestick::ShowSprite});
}

void Candlestick::ShowSprite() {
    _delayRun = nullptr;
    spriteRenderer->SetEnabled(true);
    spineMecaim->SetActive(false);
}

// What the unfinished-level file keeps of it.
// Candlesticks keep their hits at every stage, not only at the last.
LEVEL_CACHE_SHAPE(Layer::Flex, Shape::Hp, FlexElementType::Candlestick1, FlexElementType::Candlestick2,
                  FlexElementType::Candlestick3);

// Its place on the level editor's palette.
PALETTE_ENTRY({.palette = Palette::Element, .order = 60, .code = int(FlexElementType::Candlestick3)});
