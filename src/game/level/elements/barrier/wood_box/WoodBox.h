// The plain crate of the board: it loses a plank per hit and breaks at the last.
#pragma once

#include "game/level/elements/barrier/BarrierSprite.h"

class WoodBox final : public BarrierSprite {
public:
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 0.26666668f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void OnClick() override;
    void SetHp(int showHp) override;

protected:
    void OnPreLoad(int count) override;

    COMPONENT(WoodBox, BarrierSprite);
};
