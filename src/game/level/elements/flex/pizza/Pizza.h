// A pizza of four slices; each hit takes one. The slices left wobble in their place as one goes.
#pragma once

#include "engine/scene/Delay.h"
#include "game/level/elements/flex/FlexSprite.h"

class Skeleton;

class Pizza final : public FlexSprite {
public:
    static constexpr int kSlices = 4;

    void SetHp(int showHp) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void PlayBeAttackedSound() override;
    void OnClick() override;
    void MarkAndReturnToPool() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    void PlayClickSpineAnimation(std::string_view animName);
    void CancelSpineClickDelay();
    void ShowStatic();

    Ref<Skeleton> skeleton;
    std::vector<Ref<Node>> pizzaPosArray; // where the slices play for 1 to 4 left
    Ref<Node> pizzaSpr;
    DelayHandle _spineClickDelayTween;

    COMPONENT(Pizza, FlexSprite);
};
