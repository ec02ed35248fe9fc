// A box of two by two cells with four balloons tied to it. Every hit pops one balloon and counts it for the goal; the
// last one takes the box away. An effect pops the first balloon left; a match beside it pops one only of its colour.
#pragma once

#include "game/level/elements/large/LargeSprite.h"

struct BalloonBoxConfig;
class Animator;
class SpriteRenderer;

class BalloonBox final : public LargeSprite {
public:
    static constexpr float kRefillDelay = 16 / 60.0f;

    // The colours of the balloons of a colour rule, by index; none for an unknown rule.
    static std::vector<int> ColorsOf(BallonBoxColorType rule);
    // The balloon's picture, and the burst of that colour.
    static std::string_view BalloonSpriteName(int colorType);

    void Init(const LargeConfig& config) override;
    bool UseBaseRemoveDeleyDropTime() const override { return false; }
    float RemoveDeleyDropTime() const override { return kRefillDelay; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void SideAttacked2(int atkedElementIndex, int matchColorType, int matchColorType2) override;
    void SideAttacked(int atkedElementIndex, int matchColorType) override;
    void Collected() override;
    void OnClick() override;
    void SetHp(int showHp) override;
    // The balloons that a saved box had lost, in the order they popped.
    void SetHasClearList(const std::vector<int>& hasClearArr);
    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;

    // The first balloon left that the hit being handled may pop, or -1. With isNeedAdd it counts as popped.
    int GetNextBalloonIndexToBeAttacked(bool isNeedAdd);
    const std::vector<int>& HadClearIndexList() const { return hadClearIndexList; }
    const std::vector<int>& ColorList() const { return colorList; }
    bool IsBalloonShown(int index) const;

protected:
    void OnCreate() override;
    void OnPreLoad(int count) override;

private:
    void InitData();
    void InitView();
    void DisappearNextBallon();
    void ForgetSideHitColours();
    // A hit's shake takes a number of play's stream, which the deals that the levels were tuned with count; a tap's
    // takes none.
    void PlayBalloonBoxShakeAni(bool hit);

    std::vector<Ref<SpriteRenderer>> bollonSpriteList; // in the template's order
    std::vector<int> hadClearIndexList;
    std::vector<int> colorList;
    FlexElementType attackedType = FlexElementType::None;
    FlexElementType attackedType2 = FlexElementType::None;
    BallonBoxColorType ballonBoxColorType = BallonBoxColorType::None;
    Ref<Animator> animator;

    COMPONENT(BalloonBox, LargeSprite);
};

// The pop of one balloon: it throws the scraps of the balloon's colour where it stands.
class SingleBalloonExplode final : public Component {
public:
    static std::string_view GetParticlePathByColorType(int colorType);
    void ExplodeBallloon(int flexElementType, bool isLeft);

    Ref<Animator> animator;

    COMPONENT(SingleBalloonExplode, Component);
};

// ---- In the level editor ----
namespace BalloonBoxU {
// A new one with its top-left cell there, unless one starts there already or it would leave the board.
void Add(int elementIndex, BallonBoxColorType ballonBoxColorType);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
} // namespace BalloonBoxU
