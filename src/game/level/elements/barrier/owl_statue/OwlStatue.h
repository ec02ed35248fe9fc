// A stone owl of one to three hits. It counts for its goal where it stands, without flying to the goal panel.
#pragma once

#include "game/level/elements/barrier/BarrierSprite.h"

class OwlStatue final : public BarrierSprite {
public:
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void OnClick() override;
    void SetHp(int showHp) override;

protected:
    void OnPreLoad(int count) override;

private:
    void Break(bool goalNeedsIt);

    Ref<Animator> jumpAnimator; // the hop of a statue that a hit leaves standing

    COMPONENT(OwlStatue, BarrierSprite);
};
