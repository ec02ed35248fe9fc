// A beehive of two by two cells and up to five hits; its skin wears away with each. The last hit lets out three bees,
// which each pick the best two by two block of the board, circle out of the hive and sting every cell of it.
#pragma once

#include "engine/core/Time.h"
#include "engine/scene/Delay.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/level/elements/large/LargeSprite.h"

class ElementSprite;
class Skeleton;
class SkySprite;
class SpriteRenderer;

class Hive final : public LargeSprite, public IOneColorSideHitElement {
public:
    static constexpr const char* skinNameList[] = {"default", "Skin_1", "Skin_2", "Skin_3", "Skin_4"};
    static constexpr int kBees = 3;

    Ref<Node> hiveTrans;
    Ref<Skeleton> skeleton;
    Ref<Node> hit4Pos;

    void Init(const LargeConfig& config) override;
    void PlayBeAttackedSound() override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void OnClick() override;
    void SetHp(int showHp) override;

protected:
    void OnPreLoad(int count) override;

private:
    void RefreshSkin();
    void PlayIdle();
    void PlayShakeAnim();
    void PlayHitParticle(int shownHp, Vec3 at);
    void GenBee();

    DelayHandle backToIdle;

    COMPONENT(Hive, LargeSprite);
};

// One bee let out of a hive: taken from the large effects' pool, and back in it once it has stung its block.
class Bee final : public Component {
public:
    struct TargetInfo {
        int targetTileIndex = -1;
        Ref<ElementSprite> targetElement;
        Ref<SkySprite> targetSky;
        int returnToPoolTimes = -1;
    };

    Ref<SpriteRenderer> shadowRender;
    bool prelocked = false;
    bool lockGround = false;
    int hiveElementIndex = 0;
    int preTargetElementIndex = 0;
    Vec3 offset{0.58f, -0.58f, 0}; // from a cell to the middle of the block below and right of it
    std::vector<TargetInfo> targetInfos;

    // From the hive at `centerPoint`: out by `startPos`, then to the block that it chooses.
    void Fly(Vec3 centerPoint, Vec3 startPos);
    void SetTarget(Vec3 centerPoint, Vec3 startPos, int targetTileIndex, Ref<ElementSprite> target,
                   Ref<SkySprite> targetSky, bool isCreateCarpet, int index, int angle);
    // Whether all four cells of the block that starts at the cell are live cells of the board.
    static bool IsAllInMap(int elementIndex);
    // Chooses the block and books a hit on each thing in it, once.
    void PreLock();
    bool IsContainLargeSprite(const Ref<ElementSprite>& element) const;
    void DestroyTargets(bool isCreateCarpet, bool lockGround);

    // The flight, for its callbacks.
    Vec3 targetPos{};
    int targetTileIndex = 0;
    bool isCreateCarpet = false;
    Vec3 circleCenterPoint{};
    float circleRadius = 1.16f;
    float circleSpeed = 0;
    bool isClockwise = true;
    float planeOnCircleAngle = 0;
    float time = 0;
    Time::Moment startTime = 0;
    float startFlyTime = -1;
    Vec3 flyDir{};
    Vec3 startflyPos{};
    float dTime = 0;

private:
    Routine Routine_Fly(Vec3 centerPoint, Vec3 startPos);
    void FlyStep(float x);
    void Arrive();

    RoutineHandle flying;
    Tween flight;

    COMPONENT(Bee, Component);
};

// ---- In the level editor ----
namespace HiveU {
// A new one with its top-left cell there, unless one starts there already or it would leave the board.
void Add(int elementIndex);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
} // namespace HiveU
