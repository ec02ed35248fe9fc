// The base of the obstacles that cover several cells. Every cell of the footprint holds the same element.
#pragma once

#include "game/level/board/ElementSprite.h"

struct LargeConfig;
class SortingGroup;
class SpriteMask;

class LargeSprite : public ElementSprite, public ILargeElement {
public:
    LargeElementType largeType{};
    std::vector<int> areaIndexList; // its own copy of the footprint, the anchor first

    // A kind that needs more of its record calls this first.
    virtual void Init(const LargeConfig& config);
    using ElementSprite::Init;
    void RemapFrame(GridIndexMap& shift) override;
    // Frees the whole footprint. Counting towards a goal is up to the kind.
    void Destroyed() override;
    void OnClick() override;
    // Raises everything it draws.
    void AddOrder(int order) override;
    bool IsLastBlood(int gridIndex, PropellerAim aim) override;
    // A kind that has given cells back before it was saved registers itself on the rest once its state is restored.
    virtual bool RegistersOwnCellsOnResume() const { return false; }
    virtual void SetAreaElementSprite() {}

protected:
    void OnEnable() override;
    void OnDisable() override;

    // For a Destroyed that must not run while frames slide: true means that it is called again once they rest.
    bool DeferFrameSpawn();
    // Notes what AddOrder raises on and below a node.
    virtual void GetRender(Ref<Node> part);
    // After its drawn parts have changed.
    void ResetRender();

    std::vector<Ref<Drawable>> renderList;
    std::vector<Ref<SortingGroup>> groupList;
    std::vector<Ref<SpriteMask>> maskList;

private:
    Routine WaitFrameSpawn();

    RoutineHandle _frameSpawnWait;
    bool renderInit = false;

    COMPONENT(LargeSprite, ElementSprite);
};

namespace LargeSpriteU {

void SetAreaElementSprite(const std::vector<int>& areaIndexList, Ref<LargeSprite> largeSprite);
// The middle of a footprint of `sizeX` columns and `sizeY` rows, in the world, from its top-left cell.
Vec3 GetElementPos(int tileIndex, int sizeX, int sizeY);
// A burst from the large effects, drawn under the pieces around it.
void PlayUnderPieces(std::string_view effect, Vec3 at);

}
