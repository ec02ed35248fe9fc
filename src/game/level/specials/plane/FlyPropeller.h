// A propeller in the air. Unlike the plane it is given no target: it picks its landing cell itself, books what it
// will hit so that the others in the air leave those hit points alone, and looks at its cell again every frame. When
// the cell stops being worth a landing it picks another and bends its course there from the way it is going. A group
// of three first fans out from the take-off cell.
#pragma once

#include "engine/core/Time.h"
#include "game/level/board/ElementInterfaces.h"
#include "game/level/board/PlaneTargetU.h"
#include "game/level/specials/plane/FlightCurves.h"
#include "game/level/specials/plane/HomingParts.h"

#include <vector>

class FlyPlaneShadow;
class PropellerCarryOrbit;
class Skeleton;

class FlyPropeller final : public Component, public IHomingFly {
public:
    static constexpr int OrderedFlightCapacity = 100;
    static constexpr int HighestFlightOrder = 11580;
    static constexpr int LowestFlightOrder = 11382;
    static constexpr float DepartureDuration = 0.71666664f;
    static constexpr float RetryInterval = 0.1f;
    static constexpr int MinLandingWeight = 26;

    Ref<Node> FlyNode() override { return node; }
    void SetLockGround(bool) override {}
    void SetTarget(int startTileIndex, int, Ref<ElementSprite>, Ref<SkySprite>, Ref<CoverSprite>, Ref<SurroundSprite>,
                   bool isCreateCarpet, SpecialElementType specialType, int index, bool playSwap) override {
        StartFlight(startTileIndex, isCreateCarpet, specialType, index, playSwap, false);
    }

    // Takes off. `index` numbers it in a group of three (0 to 2), or is -1 for one alone.
    void StartFlight(int originIndex, bool spreadCarpet, SpecialElementType carriedType, int index, bool playSwap,
                     bool randomTarget);
    void MarkAndReturnToPool();

    // Looks again at the cells of every propeller in the air; once a frame.
    static void ReviewFlights();
    // A new board: the drawing orders of the flights start again from the top.
    static void ResetForLevel();
    // Stops the loops of every propeller in flight, and forgets their flights and aims.
    static void ClearFlightLoopSounds();

    int TargetIndex() const { return _targetIndex; }
    // The shadow of the flight under way, if any.
    Ref<FlyPlaneShadow> Shadow() const { return _shadow; }
    bool IsFlying() const { return _flying; }
    static const std::vector<Ref<FlyPropeller>>& AimingFlights();

    // The course from `start` to `end`: from rest it eases in and bows to the right of the straight line; on a change
    // of course it leaves with `velocity` and bows only when it has to turn back.
    CurvePtr<Vec3> CreateFlightCurve(Vec3 start, Vec3 end, float dist, float duration, Vec3 velocity) const;
    // How far the picture leans, in degrees, `t` seconds into a path.
    float PlaneRootTiltAt(float t) const;
    void StartPlaneRootTilt(float totalTime, float deltaX);

private:
    using Aim = std::pair<Ref<ElementSprite>, int>;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void AddOrder(int add);
    void RegisterActivationOrder();
    void AssignActivationOrder();
    void UnregisterActivationOrder();
    void RestoreBaseOrder();
    void RegisterFlightLoopSound(SpecialElementType type);
    void UnregisterFlightLoopSound();
    void PlayFlyingAnim(bool playSwap);
    void StartCarry();
    void PlayDeparture(int index);
    void StartTracking();
    void SetAim(int tileIndex);
    void RefreshAim();
    PropellerAim GetScoringAim() const;
    static void UpdateAim(Aim& aim, Ref<ElementSprite> target);
    static Ref<ElementSprite> GetRegisteredTarget(const Aim& aim);
    void ReviewTarget();
    void FlyToTarget(Vec3 velocity);
    void PlayPath(CurvePtr<Vec3> move, CurvePtr<float> scale, float deltaX, int shadowMode, Callback<> onArrive);
    void StopPlaneRootTilt(bool resetRotation);
    // The picture that leans and that the shadow follows: the carry orbit's.
    Ref<Node> PlaneRoot() const;
    void OnArrived();
    void ActivateCarriedSpecial(Vec3 position);
    void AttackLandingTile();
    bool AttackElementOrGround(MapGrid* grid);
    void RemoveAim();
    void ReleaseCarpetAim();
    bool FinishFlight();

    // Template.
    Ref<Skeleton> _flyPlane;
    Ref<PropellerCarryOrbit> _carryOrbit;
    float _tiltMaxAngleLeft = 15;
    float _tiltMaxAngleRight = 10;
    float _tiltUpDuration = 0.2f;
    float _tiltDownDuration = 0.2f;
    float _bombDis = 1.5f;
    float _singlePhase2MinTime = 0.7f;
    float _singlePhase2MaxTime = 1.4f;
    float _multiPhase2MinTime = 0.5f;
    float _multiPhase2MaxTime = 1.0f;
    float _bezierAmpFactor = 0.35f;

    // The flight.
    bool _tiltRunning = false;
    float _tiltT = 0;
    float _tiltTotalTime = 0;
    float _tiltTargetZ = 0;
    float _tiltUpDur = 0;
    float _tiltDownDur = 0;
    Ref<MoveScalePathControl> _pathCtr;
    Ref<FlyPlaneShadow> _shadow;
    Ref<SpecialSprite> _carriedSpecial;
    Vec3 _flightScale{1};
    int _baseSortingOrder = 0;
    int _shadowBaseOrder = 0;
    int _carryLift = 0;
    int _orderBoost = 0;
    bool _hasActivationOrder = false;
    int _flightOrder = 0;
    int _originIndex = -1;
    int _targetIndex = -1;
    int _flightVersion = 0;
    Time::Moment _nextReviewTime = 0;
    bool _flying = false;
    bool _aiming = false;
    bool _spreadCarpet = false;
    bool _scoreCarpet = false;
    bool _randomTarget = false;
    bool _multiFlight = false;
    SpecialElementType _carriedType = SpecialElementType::None;
    PlaneWeightType _weightType = PlaneWeightType::Single;
    Aim _aimedTarget;
    Aim _aimedGround;
    MapGrid* _aimedCarpetGrid = nullptr;

    COMPONENT(FlyPropeller, Component);
};
