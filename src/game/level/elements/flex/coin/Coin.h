// The gold coin of coin levels: it cannot be matched, loses a layer per hit, and in a coin level every one cleared is
// paid to the player.
#pragma once

#include "game/level/elements/flex/FlexSprite.h"

class Coin final : public FlexSprite {
public:
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void Collected() override;
    void OnClick() override;
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 4 / 15.0f; }

protected:
    void OnPreLoad(int count) override;

private:
    Ref<Animator> shakeAnimator;

    COMPONENT(Coin, FlexSprite);
};
