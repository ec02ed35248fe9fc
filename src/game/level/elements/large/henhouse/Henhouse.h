// A henhouse of two by two cells and four hits. The last one lets the hen run out, and she throws an egg to every
// chicken of the same pair on the board; an egg that lands fills its nest, so that the chicken can be hit.
#pragma once

#include "game/level/board/LevelPendingActions.h"
#include "game/level/elements/large/LargeSprite.h"

class Chicken;
class ILevelLogic;
class Skeleton;
class TrackEntry;

class Henhouse final : public LargeSprite, public IEarnElement {
public:
    static constexpr const char* IdleAnimsByHp[] = {"", "idle1", "idle2", "idle3", "idle4"};
    static constexpr const char* ClickAnimsByHp[] = {"", "Click1", "Click2", "Click3", "Click4"};
    static constexpr float kEggSpawnShrinkTowardCenter = 0.95f;
    static constexpr float kEggFlyEndShrinkTowardCenter = 0.25f;

    Ref<Skeleton> _skeletonAnim;
    uint8_t pairId = 0;

    LevelCollectType earnElementCollectType() const override { return LevelCollectType::Chick; }
    void Init(const LargeConfig& config) override;
    void PlayBeAttackedSound() override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void OnClick() override;
    void SetHp(int showHp) override;

    // Throws one egg from `sourcePos` to each chicken of the pair, holding `registration` until the last has landed.
    static void PlayEggs(uint8_t pairId, Vec3 sourcePos, Ref<ILevelLogic> levelLogic,
                         LevelPendingActions::Registration registration);
    // The chickens of the pair, empty or not, in cell order, that no locked moving frame holds.
    static std::vector<Ref<Chicken>> GetChickenElementList(uint8_t pairId);
    // Where each egg starts and what it flies through, two points for each chicken in order.
    static std::vector<Vec3> GetEggFirstEndPosList(const std::vector<Vec3>& chickens, Vec3 sourcePos,
                                                   Vec3& chickensCenterPos);

    // The stage that shown hit points are drawn with: 1 to 4.
    static int Stage(int shownHp) { return std::clamp(shownHp, 1, 4); }

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    void PlayIdleAnim();
    void PlayClickAnim();
    void PlayHitParticle(int shownHp, Vec3 at);
    void PlayBreakAnim(Vec3 at);

    COMPONENT(Henhouse, LargeSprite);
};

// ---- In the level editor ----
namespace HenhouseU {
// A new one with its top-left cell there, served by the chickens of that pair.
void Add(int elementIndex, uint8_t pairId);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
} // namespace HenhouseU
