// A battery for the Tesla coils: a falling piece of two layers. The first hit lights it, the second breaks it, and its
// spark flies to the charge bar of the coil that most needs one, where it counts as one battery delivered.
#pragma once

#include "game/level/board/ElementInterfaces.h"
#include "game/level/elements/flex/FlexSprite.h"

class PooledObject;
class SpriteRenderer;

class TeslaBattery final : public FlexSprite, public IEarnElement {
public:
    static constexpr float kLightFadeSeconds = 1 / 12.0f;
    static constexpr float kSparkDelay = 1 / 12.0f;

    LevelCollectType earnElementCollectType() const override { return LevelCollectType::Tesla; }
    float RemoveDeleyDropTime() const override { return 17 / 60.0f; }
    void Init(int elementIndex) override;
    void SetHp(int showHp) override;
    // Shows the layer that is left: unlit with two, lit and crackling with one.
    void SetBattery();
    // It shows its own layers, and a hit fades the lit one in over the unlit.
    void UpdateElementSprite() override {}
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void OnClick() override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    void PlayAttackedAnim(Vec3 at);
    void LaunchSpark(Vec3 from);

    Ref<Node> _electricParticle;
    Ref<Animator> _teslaBatteryAnimator;
    std::vector<Ref<SpriteRenderer>> _batteryArray; // unlit, lit

    COMPONENT(TeslaBattery, FlexSprite);
};

// The spark that flies from a broken battery to its coil, in a straight line at an even speed.
class TeslaBatteryFlyItem final : public Component {
public:
    static constexpr float kFramesPerUnit = 4, kLeastFrames = 5;

    static float FlightSeconds(Vec3 from, Vec3 to);
    void FlyToTarget(Vec3 startPos, Vec3 targetPos, Callback<> endCallback, float delayTime);

private:
    Ref<PooledObject> _pooledObject;

    COMPONENT(TeslaBatteryFlyItem, Component);
};

// In the level editor.
namespace TeslaBatteryU {
void Add_Edit(int tileIndex);
// A random piece again, unless a grouped barrier holds the cell.
void Remove_Edit(int tileIndex);
} // namespace TeslaBatteryU
