// A tile of a roof over the board. Pieces fall beneath it, but cannot be swapped or matched there.
#pragma once

#include "engine/core/Time.h"
#include "game/level/board/layers/LayerSprites.h"

class Skeleton;

class RoofTile final : public SkySprite, public IUnderDropableSkyElement {
public:
    void Init(int tileIndex) override;
    void LateInit() override { RefreshSkin(); }
    void Attacked() override;
    using SkySprite::Attacked;
    void Breaked(int) override { BreakOnce(); }
    void OnClick() override;
    void PlayBeAttackedSound() override;
    void PlayMoveBeginDropAnim() override { PlayShakeAnim(); }
    void PlayMoveEndDropAnim() override {}

    // Its picture, by which of its four neighbours are roof too.
    std::string Skin() const;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    Ref<RoofTile> Neighbor(DirectionType direction) const;
    void RefreshSkin();
    void RefreshShadow();
    void PlayShakeAnim();

    Ref<Skeleton> skeleton;
    Ref<Node> lSideShadow, lMidShadow, rMidShadow, rSideShadow; // under the roof's lower edge
    Time::Moment nextShakeTime = 0;

    COMPONENT(RoofTile, SkySprite);
};

// In the level editor: roof tiles laid over a rectangle, or taken off it.
namespace RoofTileU {
void Add_EditRange(int startIndex, int endIndex);
void Remove_Edit(int startIndex, int endIndex);
} // namespace RoofTileU
