// Chains over a piece: it can be matched but neither swapped nor dropped, and each hit meant for it snaps one chain.
#pragma once

#include "game/level/board/layers/LayerSprites.h"

class ChainLock final : public CoverSprite {
public:
    void SetHp(int showHp) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    float RemoveDeleyDropTime() const override { return 1 / 6.0f; }
    void OnClick() override;
    void UpdateElementSprite() override;
    void PlayBeAttackedSound() override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    void ShowChains();

    Ref<Animator> spineLeft; // the first to snap
    Ref<Animator> spineRight;

    COMPONENT(ChainLock, CoverSprite);
};
