// A candlestick with up to three lit candles: every hit snuffs the highest candle, and the last one breaks the holder.
#pragma once

#include "engine/scene/Delay.h"
#include "game/level/elements/flex/FlexSprite.h"

class Candlestick final : public FlexSprite {
public:
    static constexpr int kMostCandles = 3;

    // Its booked hits are the hits already on their way, so that nothing can book more than it has.
    int Hp() const override { return showHp() - LockCount(); }
    void StoreHp(int) override {}

    void Init(int tileIndex) override;
    void SetHp(int showHp) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void OnClick() override;
    void PlayMoveEndAnim() override;
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    float CollectedScale() const override { return 0.71f; }

    void BreakCandle(int index, bool isAttacked);
    // The idle flames flicker.
    void ShakeByAttack();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    void ShowCandles();
    void ShowSkeletonAWhile();
    void ShowSprite();

    Ref<Node> spineMecaim;
    Ref<Animator> shakeAnimator;
    std::vector<Ref<Animator>> fires;
    std::vector<Ref<Node>> candles;
    DelayHandle _delayRun;

    COMPONENT(Candlestick, FlexSprite);
};
