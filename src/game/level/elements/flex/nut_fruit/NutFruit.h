// A nut in its shell. Specials and boosters crack its shells; a match beside it only takes its last one.
#pragma once

#include "game/level/elements/flex/FlexSprite.h"

class NutFruit final : public FlexSprite {
public:
    bool IsCanBeSide() const override { return showHp() == 1; }
    void SetHp(int showHp) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void PlayBeAttackedSound() override;
    void OnClick() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    float CollectedScale() const override { return 0.55f; }

protected:
    void OnPreLoad(int count) override;

private:
    Ref<Animator> contentAnimator;

    COMPONENT(NutFruit, FlexSprite);
};
