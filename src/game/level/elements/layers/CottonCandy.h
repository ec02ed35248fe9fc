// One or two layers of candy floss over a cell. Pieces fall beneath it, but cannot be swapped or matched there.
#pragma once

#include "engine/core/Time.h"
#include "game/level/board/layers/LayerSprites.h"

class Skeleton;

class CottonCandy final : public SkySprite, public IUnderDropableSkyElement {
public:
    void SetHp(int showHp) override;
    void Attacked() override;
    using SkySprite::Attacked;
    void OnClick() override;
    void PlayBeAttackedSound() override;
    void PlayMoveBeginDropAnim() override { Wobble(); }
    void PlayMoveEndDropAnim() override { Wobble(); }

    // Planes weigh it as a sky, never as an element.
    int GetPlaneTargetWeight(int, PropellerAim) override { return -1; }
    int GetPlaneTargetSkyWeight(int tileIndex) override;
    int DifficultyScore() const override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    void InitState();
    // Its top layer; missing when it has none left.
    Ref<Skeleton> GetCurSkeletonAnimation() const;
    void Wobble();
    void PlayDisappear(int layer);
    void FadeAsCopyOf(int layer);

    std::vector<Ref<Skeleton>> layers; // from the bottom
    Time::Moment nextWobbleTime = 0;

    COMPONENT(CottonCandy, SkySprite);
};

// In the level editor: cotton candy of either kind laid over a rectangle, or taken off it.
namespace CottonCandyU {
void Add_Edit(SkyType skyType, int startIndex, int endIndex);
void Remove_Edit(int startIndex, int endIndex);
} // namespace CottonCandyU
