// A golden locket of one to three layers. Its planned hit points are always its layers less whatever is locking it,
// so a hit on its way, or anything else that holds it, counts against it until released.
#pragma once

#include "game/level/elements/flex/FlexSprite.h"

class Locket final : public FlexSprite {
public:
    int Hp() const override { return showHp() - LockCount(); }
    void StoreHp(int) override {}
    void SetHp(int showHp) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void PlayBeAttackedSound() override;
    void OnClick() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }

protected:
    void OnPreLoad(int count) override;

    COMPONENT(Locket, FlexSprite);
};
