// A snow cannon's ball, in flight from the muzzle to its cell along a quadratic arc: it leaves at a slightly random
// angle, travels at a steady speed with eased timing on either side of the top of the arc, swells and shrinks, spins,
// and drags a shadow that drifts away from it in mid-flight. It lands by calling the cannon back.
#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/tween/Curve.h"

#include <array>
#include <map>

class SpriteRenderer;
class Particles;

class Snowball final : public Component {
public:
    Ref<Node> _rootTrans;
    Ref<SpriteRenderer> _snowballSpriteRenderer;
    Ref<SpriteRenderer> _shadowSpriteRenderer;
    std::vector<Ref<Particles>> _trailFxArray;
    Ref<Node> _scaleRoot;
    std::vector<Ref<Node>> _rotateTransArray;
    Ref<Node> _shadow;

    float _moveSpeed = 6;
    float _rotateSpeed = 360;
    Vec3 _shadowMaxOffset{0.6f, -0.6f, 0};
    float _muzzleBaseAngle = 40;
    float _muzzleAngleFloatMin = -5;
    float _muzzleAngleFloatMax = 5;
    Vec3 _arcHeightOffset{0, 2, 0};
    Curve _moveEaseCurveBeforeApex{{0, 0, 0, 2}, {1, 1, 0, 0}};
    Curve _moveEaseCurveAfterApex{{0, 0, 0, 0}, {1, 1, 0, 0}};
    Curve _scaleCurve{{0, 0.2f, 0, 0}, {0.875f, 1.2f, 0, 0}, {1, 1, 0, 0}};

    static constexpr int CurveSampleCount = 32;
    static constexpr int OrdersPerRow = 100;
    static constexpr int _startOrder = 6600;

    // `cannonDirection` 0 leaves to the left, 1 to the right; `row` is the cannon's, for the drawing order.
    void Launch(Vec3 startPos, Vec3 targetPos, int cannonDirection, int row, Callback<> onComplete);
    void ReturnToPool();

    // ---- The arc ----
    Vec3 CalculateControlPos(Vec3 startPos, Vec3 targetPos, int cannonDirection) const;
    Vec3 GetMuzzleDirection(int cannonDirection) const;
    Vec3 PointAt(float t) const;
    void BuildCurveLengthCache();
    float FindApexCurveT() const;
    float GetArcLengthAtCurveT(float curveT) const;
    float CalculateApexPathRatio() const;
    float EvaluatePathProgress(float timeProgress) const;
    float GetCurveTByDistance(float distance) const;

    float CurveLength() const { return _curveLength; }
    float FlyDuration() const { return _flyDuration; }
    bool IsFlying() const { return _isFlying; }
    void SetArc(Vec3 startPos, Vec3 controlPos, Vec3 targetPos);

    // The next free order of a row's block: ball, then its trails.
    static int NextOrderOfRow(int row) { return _rowLocalOffset[row]; }

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void UpdateShadowOffset(float progress);
    void UpdateScale(float timeProgress);
    void UpdateRotation();
    void FinishFly();
    void SetOrder(int row);
    void ResetVisual();
    void ClearFlight();

    Vec3 _startPos{0}, _targetPos{0}, _controlPos{0};
    Vec3 _shadowOriginLocalPos{0}, _originLocalScale{1};
    std::array<float, CurveSampleCount + 1> _curveLengthSamples{};
    float _curveLength = 0;
    float _apexPathRatio = 0;
    float _flyDuration = 0, _flyElapsed = 0;
    bool _isFlying = false;
    int _cannonDirection = 0;
    Callback<> _onComplete;
    // The next free order inside each row's block; it lives as long as the game.
    static inline std::map<int, int> _rowLocalOffset;

    COMPONENT(Snowball, Component);
};
