// Gummies come in three sizes that break into one another. A big gummy is a wrapped box of two by two cells with four
// layers; its last one throws two mid gummies, packs of two cells, onto pairs of plain gems. A mid gummy takes two
// hits and throws two small gummies, which break with one hit and are what the goal counts.
#pragma once

#include "engine/scene/Delay.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/elements/barrier/BarrierSprite.h"
#include "game/level/elements/large/LargeSprite.h"

class Animator;
class Skeleton;

namespace GummyU {

struct Pair {
    int first, second;
};

// Where a big gummy's two mid gummies go: the pairs of free cells around it, and always its own, avoiding the cells
// that the level marks. `weightFlat` is the percentage for lying flat; `draw` gives 1 to 100.
struct MidGummyPicks {
    std::vector<Pair> flat, upright;
};
MidGummyPicks PickMidGummies(const std::vector<int>& candidates, const std::vector<int>& footprint, int weightFlat,
                             const std::function<int()>& draw, const std::function<int(int)>& pick);

// The cells that a thrown gummy may land on, without those the level marks or that lie at or under an entrance.
std::vector<int> LandingCells(bool exceptEntrance);

}

class BigGummy final : public LargeSprite {
public:
    bool exceptEntrenceGrid = true;

    void Init(const LargeConfig& config) override;
    void AddOrder(int order) override { LargeSprite::AddOrder(order); }
    void PlayBeAttackedSound() override;
    bool UseBaseRemoveDeleyDropTime() const override { return false; }
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void Collected() override {}
    void OnClick() override;
    void SetHp(int showHp) override;
    void UpdateElementSprite() override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;
    void PreLoadCollect(int) override {}

private:
    void ShowIdle(int hitPoints);
    void ThrowMidGummies();

    Ref<Animator> shakeAnimator;
    Ref<Animator> boxAnimator; // the layers left: "idle1".."idle4", and "active2".."active4" as one breaks
    int weightFlat = 50;
    DelayHandle ordering;
    DelayHandle removal;

    COMPONENT(BigGummy, LargeSprite);
};

class MidGummy final : public LargeSprite, public IThrownElement {
public:
    bool exceptEntrenceGrid = true;
    DirectionType directionType = DirectionType::Vertical;

    void PlayBeAttackedSound() override {}
    bool UseBaseRemoveDeleyDropTime() const override { return false; }
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void Collected() override {}
    void OnClick() override;
    void SetHp(int showHp) override;
    void InitDir(DirectionType dir) override;
    void PlayFlyEndAnimation() override;
    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;
    void PreLoadCollect(int) override {}

private:
    void PlayState(std::string_view stem);

    Ref<Animator> shakAnimator;
    Ref<Animator> packAnimator;
    DelayHandle removal;

    COMPONENT(MidGummy, LargeSprite);
};

class SmallGummy final : public BarrierSprite, public IThrownElement {
public:
    static constexpr float kCollectDelay = 0.43f;

    void PlayBeAttackedSound() override;
    bool UseBaseRemoveDeleyDropTime() const override { return false; }
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    float CollectedScale() const override { return 0.65f; }
    void OnClick() override;
    void PlayFlyEndAnimation() override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    Ref<Skeleton> spineAnimation;

    COMPONENT(SmallGummy, BarrierSprite);
};

// ---- In the level editor ----
namespace BigGummyU {
// A new one with its top-left cell there, splitting by the editor's rates.
void Add(int elementIndex);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
// The marks of the cells its pieces never land on.
void UpdateTargetArea_Edit();
} // namespace BigGummyU
