// A donut: it cannot be matched, and goes with one hit however it was placed; only a resumed level gives it more.
#pragma once

#include "game/level/elements/flex/FlexSprite.h"

class Donut final : public FlexSprite {
public:
    void SetHp(int showHp) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    // Counted at once: no icon flies.
    void Collected() override;
    void OnClick() override;
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 4 / 15.0f; }

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    Ref<Animator> shakeAnimator;

    COMPONENT(Donut, FlexSprite);
};
