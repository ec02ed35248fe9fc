// A stone slab laid over a rectangle of cells, with a potted plant on every cell. Each cell is a barrier of its own
// that loses its plant's flowers, then the plant; once no plant on the slab is left, the whole slab flies to the goal
// and every cell is freed together.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/BarrierSprite.h"
#include "game/level/logic/GoalFlight.h"

#include <memory>

class Skeleton;
class SpriteRenderer;
struct SlabstoneConfig;

// The picture of a slab of one size.
struct SlabstoneVisualData {
    int height = 0; // rows
    int width = 0;  // columns
    Sprite sprite;
    float rotationZ = 0;

    RECORD(SlabstoneVisualData);
};

class Slabstone final : public BarrierSprite, public IGroupElement, public ILargeElement {
public:
    Ref<SpriteRenderer> slabSprite;                      // shown on the top-left cell only
    Ref<Skeleton> _skeleton;                             // the plant, on high-tier devices
    std::vector<Ref<Node>> petalHp2Array, petalHp1Array; // the plant as still pictures, one for each variant
    std::vector<SlabstoneVisualData> slabVisualList;

    static constexpr int PetalSpineOrderHp1 = 770;
    static constexpr int PetalSpineOrderIdle4 = 771;
    static constexpr int PetalSpineOrderIdle3 = 772;

    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    GroupDestroyedType destroyedType() const override { return GroupDestroyedType::BreakAllDestroyed; }
    void PlayBeAttackedSound() override;
    void RemapFrame(GridIndexMap& shift) override;
    void Init(int tileIndex) override;
    // Only the slab is drawn in the editor.
    void Init_Edit(int tileIndex, Ref<Node> elementObj) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void Collected() override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void SetHp(int savedShowHp) override;
    bool IsLastBlood(int gridIndex, PropellerAim aim) override;

    // The plants' two looks alternate like a chessboard.
    static int GetPetalVariantIndex(int tileIndex);

protected:
    void OnPreLoad(int count) override;

private:
    void BindConfig(int tileIndex);
    void RefreshSlabVisual();
    void UpdatePetalState();
    void ApplyPetalSpineSortingOrder();
    const char* IdleClip() const;
    void CheckAllClearedAndCollect(float delay);

    int configKey = -1;
    bool isLeftUp = false;
    std::shared_ptr<SlabstoneConfig> _config;
    bool _isCollected = false;

    COMPONENT(Slabstone, BarrierSprite);
};

// The slab's goal icon: it lifts the slab's own picture off the board, with its shadow, before the flight.
class SlabstoneFlyItem final : public Component, public IOwnFlightShadow {
public:
    Ref<SpriteRenderer> _spriteRenderer;

    void PlayFlyAnim(const Sprite& sprite, Callback<> endCallback);
    void CreateShadow(const Sprite& sprite);
    Ref<Node> TakeShadow() override;
    float ShadowScale() const override { return GetSpriteRendererScale(); }
    const Sprite& GetSprite() const;
    float GetSpriteRendererScale() const;

protected:
    void OnDestroy() override;

private:
    void ReturnShadow();

    Ref<Node> _shadowObj;

    COMPONENT(SlabstoneFlyItem, Component);
};

namespace SlabstoneU {
// ---- In the level editor ----
// A slab over the rectangle between the two cells; false, with a notice, where none may lie.
bool Add_Edit(int startIndex, int endIndex);
void Remove_Edit(int elementIndex);
// A slab stone painted over takes its whole slab with it.
void SyncRemoveConfigWhenReplaced_Edit(int tileIndex, BarrierElementType previousBarrierType,
                                       BarrierElementType newBarrierType);
void UpdateSprite_Edit();
// The running level's slabs by their top-left cell, or null.
ConfigDic<SlabstoneConfig>* GetSlabstoneDic();
// The slab keyed by the cell, or else the first one that covers it.
std::shared_ptr<SlabstoneConfig> TryGetConfig(int cell);
uint64_t PackSize(int rowLen, int colLen);
// The seventeen sizes that have a picture: from 1 by 2 to 4 by 4, and 5 by 1.
bool IsValidSize(int rowLen, int colLen);
} // namespace SlabstoneU
