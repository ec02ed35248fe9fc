// A cloth over a rectangle of cells, with a basket that wants pieces of one colour. Nothing can hit it; it rolls up
// once the basket is full.
#pragma once

#include "game/level/board/MapU.h"
#include "game/level/board/layers/LayerSprites.h"

class Label;
struct PicnicClothConfig;
class SpriteMask;

// The roll that a cloth rolls up into: one segment for each column of the cloth, its two ends capped.
class PicnicClothDisappearBar : public Component {
public:
    void InitByColNum(int colNum);

    Ref<Animator> leftAnimator, rightAnimator;
    std::vector<Ref<Animator>> centerAnimatorList;

private:
    Ref<Node> bar;  // the template of one segment
    Ref<Node> root; // holds the segments, laid out side by side and centred

    COMPONENT(PicnicClothDisappearBar, Component);
};

class PicnicCloth final : public SkySprite, public IColorCollectElement, public IMultiGridsElement {
public:
    // Spreads the level's cloth of that start cell: fresh, or wanting what it did on a saved board.
    static Ref<PicnicCloth> Place(int startIndex, std::optional<int> savedCount = {});
    void Init(std::shared_ptr<PicnicClothConfig> clothConfig);
    using SkySprite::Init;
    // The count, not hit points.
    void SetHp(int needCount) override;
    int NeedCollectCount() const { return needCollectCount; }
    bool Contain(int tileIndex) const;

    bool IsCanBeAttack() const override { return false; }
    void ReduceHp() override {}
    void Breaked(int) override {}
    void Destroyed() override;
    void OnClick() override;
    int DifficultyScore() const override { return Hp() * 10; }

    LevelCollectType CollectColorType() const override;
    int CollectColorPriority() const override;
    bool IsCollectColorOver() const override { return needCollectCount == 0; }
    bool IsWillCollectColorOver() const override { return needCollectCount <= collectingCount; }
    Vec3 CollectColorToPos() override { return node->Position() + Vec3(0, 0.2f, 0); }
    void AddCollectFlying() override { ++collectingCount; }
    void RemoveCollectFlying() override { collectingCount = std::max(collectingCount - 1, 0); }
    void PlayHit() override;
    void OnCollectTargetDestroyed() override;

    // The roll has been made, or could not be (null): the cloth rolls up behind it, or is simply taken away.
    void ShowDisappearBar(const std::string& path, Ref<Node> obj);
    // A palette's picture shows the cloth and its basket without the leaves.
    void HideLeaf_Edit();

protected:
    void OnPreLoad(int count) override;

private:
    void InitView();
    bool IsSmall() const;
    Routine PlayDestroyAni();
    // Sends for the roll, and answers how long rolling up takes.
    float DisappearCloth();

    Ref<SpriteRenderer> cloth;
    Ref<SpriteMask> cellsMask; // clips the cloth as it rolls up
    Ref<Node> rootTrans;       // where the roll is made
    Ref<Node> disappearBar;    // the roll, while it runs
    Ref<SpriteRenderer> collectTypeSprite;
    Ref<Label> collectCountText;
    Ref<Animator> basketAnimator;
    Ref<Animator> leafAnimator;

    std::shared_ptr<PicnicClothConfig> config;
    int needCollectCount = 0;
    int collectingCount = 0; // on their way

    COMPONENT(PicnicCloth, SkySprite);
};

// ---- In the level editor ----
namespace PicnicClothU {
// A cloth over the rectangle of two corners, asking for 99 red; refused with a notice along one row or column, or
// where a cloth starts already.
void Add_Edit(int startIndex, int endIndex);
// The first cloth over the cell.
void Remove_Edit(int elementIndex);
void UpdateSprite_Edit();
} // namespace PicnicClothU
