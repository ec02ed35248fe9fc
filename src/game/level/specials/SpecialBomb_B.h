// The bomb, which blasts five cells by five without the corners.
#pragma once

#include "game/level/specials/CarriedSpecial.h"

class Particles;

class SpecialBomb_B final : public CarriedSpecial {
public:
    std::shared_ptr<Combo> ClickComb() override;
    void PlayMergeAnim() override;
    void PlayBirthAnim() override;
    void ShowBgLight(bool show) override;
    void ShowBlackMask(bool show, float duration) override;
    void AddOrder(int order) override;

protected:
    void OnPreLoad(int count) override;

private:
    std::vector<Ref<Particles>> _particleRenderers; // the sparks of its fuse
    Ref<Skeleton> _exchangeSpineObj;                // stands in for the picture in a jump

    COMPONENT(SpecialBomb_B, CarriedSpecial);
};
