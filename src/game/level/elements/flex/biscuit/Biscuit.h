// A biscuit of one to three layers that crumbles a layer per hit. It cannot be matched. While it has a layer left, a
// rocket's blast ends at it on that side, unless a cover or a surround holds it.
#pragma once

#include "game/level/elements/flex/FlexSprite.h"
#include "game/level/specials/SpecialSprite.h"

class Biscuit final : public FlexSprite, public ILineStopElement {
public:
    // The next hit shatters it rather than crumbling it: a rocket or a rolling carpet sets this just before it hits.
    bool hitByRowCol = false;

    void SetHp(int showHp) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void MarkAndReturnToPool() override;
    void OnClick() override;
    void OnHitByRowCol() override { hitByRowCol = true; }
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 4 / 15.0f; }

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

    COMPONENT(Biscuit, FlexSprite);
};
