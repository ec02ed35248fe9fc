// A plane in the air. Its combo has chosen the cell and booked a hit there; the plane marks the cell, flies a short
// launch and then straight at it, turning as it goes with its shadow below, and lands the hit, or drops the rocket or
// bomb that it carries. A target that changed on the way is booked afresh when it lands.
#pragma once

#include "game/level/specials/plane/HomingParts.h"

class FlyPlaneShadow;
class LaunchThenLinePathControl;
class LocalBring;
class SpriteRenderer;

class FlyPlane final : public Component, public IHomingFly {
public:
    Ref<Node> FlyNode() override { return node; }
    void SetLockGround(bool lockGround) override { _lockGround = lockGround; }
    void SetTarget(int startTileIndex, int targetTileIndex, Ref<ElementSprite> target, Ref<SkySprite> targetSky,
                   Ref<CoverSprite> targetCover, Ref<SurroundSprite> targetSurround, bool isCreateCarpet,
                   SpecialElementType specialType, int index, bool playSwap) override;

    void AddOrder(int add);
    // Lands at the end of the way, turning from the launch heading to the run's.
    void PlayFlyRoad(int index, Vec3 startPos, Vec3 targetPos, Callback<> callback);
    // The ground locks of the cell that the combo's claim may have taken.
    int GetGroundLockCount(int targetTileIndex) const;
    void MarkAndReturnToPool();

    // While a marker stands over a cell. It ends with the board.
    static bool IsCellMarked(int tileIndex);
    static void ClearMarks();

    // The launch of the plane with this index: its heading, and the time it takes to turn towards `target`.
    struct Launch {
        float startRotation;
        float heading;
        Vec3 direction;
        float time;
    };
    static Launch LaunchFor(int index, Vec3 startPos, Vec3 targetPos);
    // The run from the launch's end to the target.
    static float RunTime(Vec3 from, Vec3 targetPos);

private:
    struct Flight;
    void Arrive(std::shared_ptr<Flight> flight);
    void LandCarried(Flight& flight);
    void LandHit(Flight& flight);

    Ref<SpriteRenderer> _flyPlane;
    Ref<LocalBring> _flyBring;
    Ref<LaunchThenLinePathControl> _pathCtr;
    bool _lockGround = false;
    bool _debugLock = false;

    COMPONENT(FlyPlane, Component);
};
