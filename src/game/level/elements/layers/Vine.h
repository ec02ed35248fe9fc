// A cell that is overgrown: all that it holds is hidden, and the board's border runs round it, until the vine is cut.
#pragma once

#include "game/level/board/layers/LayerSprites.h"

class TileBorderBg;

// The fringe of a patch of vines, along the sides of one cell that face free cells.
class TileVine : public Component {
public:
    // With `anim` what has just opened fades in.
    void RefreshCoverVine(int elementIndex, bool anim);

private:
    std::vector<Ref<SpriteRenderer>> sides;   // up, down, left, right
    std::vector<Ref<SpriteRenderer>> corners; // the inner ones: top left, top right, bottom left, bottom right

    COMPONENT(TileVine, Component);
};

class Vine final : public SkySprite, public ISide4GridEffectedElement, public ISplice {
public:
    void Init(int tileIndex) override;
    void Refresh() override { RefreshShow(false); }
    void LateInit() override { RefreshShow(false); }
    // Its fringe, and the board's border over it along the free cells round it.
    void RefreshShow(bool anim);
    Ref<TileBorderBg> TileBorder() const { return tileBorderBg; }

    void Attacked() override;
    using SkySprite::Attacked;
    // A hammer on a neighbour cuts it too.
    void OnSide4GridEffected(int sideGirdElementIndex, ElementEffectType effectType,
                             ElementEffectSubType subType) override;

protected:
    void PreLoadCollect(int count) override;

private:
    void PlayDisappear();
    void PlayBreak();
    void RefreshWithSide();

    Ref<TileVine> tileVine;
    Ref<TileBorderBg> tileBorderBg;

    COMPONENT(Vine, SkySprite);
};

// In the level editor: vines laid over a rectangle, or taken off it.
namespace VineU {
void Add_EditRange(int startIndex, int endIndex);
void Remove_Edit(int startIndex, int endIndex);
} // namespace VineU
