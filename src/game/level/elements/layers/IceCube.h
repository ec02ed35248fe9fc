// A block of ice round a piece. It takes the piece's hits until it shatters, and falls with it.
#pragma once

#include "engine/core/Time.h"
#include "game/level/board/layers/LayerSprites.h"

// Its back wall is a companion of its sprite, so the two fade and slide into view together.
class IceCube final : public SurroundSprite {
public:
    void SetHp(int showHp) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void OnClick() override;
    void OnClickAddOrder() override { AddOrder(kTapOrder); }
    void OnClickEndReduceOrder() override { AddOrder(-kTapOrder); }
    void PlayBeAttackedSound() override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    static constexpr int kTapOrder = 1700;

    void HideFrost();

    Ref<Node> starBlinkParticle; // while thick ice is untouched
    Ref<Node> iceFogParticle;    // on a tap
    Time::Moment nextFogTime = 0;

    COMPONENT(IceCube, SurroundSprite);
};
