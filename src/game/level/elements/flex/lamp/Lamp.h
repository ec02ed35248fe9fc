// A lamp that falls like a piece: the first hit lights it, the second collects it. The lamp maker throws them too.
#pragma once

#include "engine/scene/Delay.h"
#include "game/level/elements/flex/FlexSprite.h"

class Lamp final : public FlexSprite {
public:
    static constexpr float kLightDelay = 0.15f; // the lit picture follows the shake

    void Init(int tileIndex) override;
    void SetHp(int showHp) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void MarkAndReturnToPool() override;
    void UpdateElementSprite() override;
    void BirthRecoverAnim() override;
    void PlayBeAttackedSound() override;
    void OnClick() override;
    void PlayMoveEndAnim() override;
    // A second landing restarts the bounce. It leaves a switched-off animator alone.
    void PlayAnimation(int hash) override;
    using FlexSprite::PlayAnimation;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }

    // When a lamp that the lamp maker threw comes down.
    void PlayLandingAnim();

protected:
    void OnPreLoad(int count) override;

private:
    void CancelDelaySpriteCall();
    void OnDelayUpdateElementSprite();

    Ref<Node> hitEffect; // the glow once it is lit
    DelayHandle delaySpriteCall;

    COMPONENT(Lamp, FlexSprite);
};
