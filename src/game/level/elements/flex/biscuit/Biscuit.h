// A biscuit of one to three layers that crumbles a layer per hit. It cannot be matched.
#pragma once

#include "game/level/elements/flex/FlexSprite.h"

class Biscuit final : public FlexSprite {
public:
    // The next hit shatters it rather than crumbling it: a rolling carpet sets this just before it hits.
    bool hitByRowCol = false;

    void SetHp(int showHp) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void MarkAndReturnToPool() override;
    void OnClick() override;
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 4 / 15.0f; }

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

    COMPONENT(Biscuit, FlexSprite);
};
