/*
 * Flies a pooled snowball along an arc from the muzzle to its target and reports the landing.
 * Launch shapes the curve with a control point, measures it into a table of lengths and derives
 * the flight time from length and speed. OnUpdate turns elapsed time into eased progress, progress
 * into distance, and distance into a point through that table, so the ball's speed follows the
 * easing and not the curve's own parameter. FinishFly calls back once and sends the node to the
 * pool a second later.
 */
#include "game/level/elements/barrier/snow_cannon/Snowball.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/particles/Particles.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/core/BezierU.h"
#include "game/level/board/PoolShelf.h"

#include <algorithm>
#include <cmath>

FIELDS(Snowball, REQUIRED(_rootTrans), REQUIRED(_snowballSpriteRenderer), OPTIONAL(_shadowSpriteRenderer),
       FIELD(_trailFxArray), REQUIRED(_scaleRoot), FIELD(_rotateTransArray), REQUIRED(_shadow), FIELD(_moveSpeed),
       FIELD(_rotateSpeed), FIELD(_shadowMaxOffset), FIELD(_muzzleBaseAngle), FIELD(_muzzleAngleFloatMin),
       FIELD(_muzzleAngleFloatMax), FIELD(_arcHeightOffset));

namespace {
constexpr float kTiny = 0.0001f;
constexpr float kMostSteepness = 5;
constexpr float kReturnAfter = 1;
} // namespace

// Records the resting pose that ResetVisual restores, so it has to run before a flight changes it.
void Snowball::OnCreate() {
    Component::OnCreate();
    _shadowOriginLocalPos = _shadow->LocalPosition();
    _originLocalScale = _scaleRoot->LocalScale();
}

// Leaves the ball without a callback or a half-finished pose for its next use.
void Snowball::OnDisable() {
    ClearFlight();
    ResetVisual();
    Component::OnDisable();
}

void Snowball::ClearFlight() {
    _isFlying = false;
    _onComplete = {};
    _curveLength = _apexPathRatio = _flyDuration = _flyElapsed = 0;
}

void Snowball::ResetVisual() {
    _scaleRoot->SetLocalScale(_originLocalScale);
    _shadow->SetLocalPosition(_shadowOriginLocalPos);
    for (const Ref<Node>& spinning : _rotateTransArray)
        if (spinning) spinning->SetLocalAngle(0);
}

// The leading :: is needed, as the member of the same name hides the free function.
void Snowball::ReturnToPool() { ::ReturnToPool(node); }

// ---- The arc ----

Vec3 Snowball::GetMuzzleDirection(int cannonDirection) const {
    // Sorted here, so the two limits may be entered in either order.
    const auto [low, high] = std::minmax(_muzzleAngleFloatMin, _muzzleAngleFloatMax);
    float angle = _muzzleBaseAngle + VisualRandom::Range(low, high);
    // Mirrors the shot: 30 degrees gives about (-0.5, 0.87), up and to the left, and -30 gives
    // (0.5, 0.87).
    if (cannonDirection == 1) angle = -angle;
    const float radians = angle * float(M_PI) / 180;
    // Up, turned about z: a positive angle leans towards -x.
    return {-std::sin(radians), std::cos(radians), 0};
}

// Puts the control point where the muzzle's ray crosses the vertical line halfway to the target,
// so the ball leaves along the barrel. From x 0 to x -4 with direction (-0.5, 0.87), k is 4 and
// the point lies about 3.5 up.
Vec3 Snowball::CalculateControlPos(Vec3 start, Vec3 target, int cannonDirection) const {
    const Vec3 d = GetMuzzleDirection(cannonDirection);
    const float mx = (start.x + target.x) / 2;
    Vec3 onRay(mx, start.y, start.z);
    // A vertical ray does not cross that line, and dividing by its x would blow up; the start
    // height is used instead.
    if (std::abs(d.x) > kTiny) {
        const float k = (mx - start.x) / d.x;
        onRay = {mx, start.y + d.y * k, start.z + d.z * k};
    }
    // The floor of 1 on the width keeps a nearly vertical shot from dividing by almost zero: 3 up
    // and 0.5 across gives 3.
    const float steepness =
        std::min(std::abs(target.y - start.y) / std::max(std::abs(target.x - start.x), 1.0f), kMostSteepness);
    const float rise = target.y > start.y ? (target.y - start.y) / 2 : 0;
    return {onRay.x + _arcHeightOffset.x, onRay.y + steepness * _arcHeightOffset.y + rise,
            onRay.z + _arcHeightOffset.z};
}

Vec3 Snowball::PointAt(float t) const {
    return BezierU::CalculateCubicBezierPoint(t, _startPos, _controlPos, _targetPos);
}

void Snowball::SetArc(Vec3 startPos, Vec3 controlPos, Vec3 targetPos) {
    _startPos = startPos;
    _controlPos = controlPos;
    _targetPos = targetPos;
    // Built first, since the apex ratio is a share of the measured length.
    BuildCurveLengthCache();
    _apexPathRatio = CalculateApexPathRatio();
}

void Snowball::BuildCurveLengthCache() {
    _curveLengthSamples[0] = 0;
    Vec3 previous = PointAt(0);
    for (int i = 1; i <= CurveSampleCount; ++i) {
        const Vec3 point = PointAt(float(i) / CurveSampleCount);
        _curveLengthSamples[i] = _curveLengthSamples[i - 1] + glm::length(point - previous);
        previous = point;
    }
    _curveLength = _curveLengthSamples[CurveSampleCount];
}

// Solves for the point where the height of a three-point quadratic curve stops changing. Heights
// 0, 4 and 0 give a = -8 and t = 0.5. If there is no such point inside the curve, the higher end
// or the highest sample is taken.
float Snowball::FindApexCurveT() const {
    const float a = _startPos.y + _targetPos.y - 2 * _controlPos.y;
    if (std::abs(a) > kTiny) {
        const float t = (_startPos.y - _controlPos.y) / a;
        if (t > 0 && t < 1) return t;
    }
    float best = _startPos.y < _targetPos.y ? 1 : 0;
    float height = std::max(_startPos.y, _targetPos.y);
    for (int i = 1; i < CurveSampleCount; ++i) {
        const float t = float(i) / CurveSampleCount;
        if (const float y = PointAt(t).y; y > height) {
            height = y;
            best = t;
        }
    }
    return best;
}

float Snowball::GetArcLengthAtCurveT(float curveT) const {
    if (_curveLength == 0) return 0;
    const float u = std::clamp(curveT, 0.0f, 1.0f) * CurveSampleCount;
    // Held to the last segment, so curveT = 1 does not read past the table.
    const int i = std::min(int(std::floor(u)), CurveSampleCount - 1);
    return _curveLengthSamples[i] +
           std::clamp(u - float(i), 0.0f, 1.0f) * (_curveLengthSamples[i + 1] - _curveLengthSamples[i]);
}

float Snowball::CalculateApexPathRatio() const {
    return _curveLength == 0 ? 0 : GetArcLengthAtCurveT(FindApexCurveT()) / _curveLength;
}

// Inverse of GetArcLengthAtCurveT. With lengths 0, 2 and 6, a distance of 3 falls a quarter of the
// way into the second segment.
float Snowball::GetCurveTByDistance(float distance) const {
    if (_curveLength == 0) return 1;
    const float s = std::clamp(distance, 0.0f, _curveLength);
    for (int i = 0; i < CurveSampleCount; ++i) {
        if (_curveLengthSamples[i + 1] < s) continue;
        const float segment = _curveLengthSamples[i + 1] - _curveLengthSamples[i];
        const float part = segment > 0 ? std::clamp((s - _curveLengthSamples[i]) / segment, 0.0f, 1.0f) : 0;
        return float(i) / CurveSampleCount + part / CurveSampleCount;
    }
    return 1;
}

// Splits time at the same ratio as the path, so each ease curve covers its own side of the apex.
// With r = 0.4, a time of 0.2 reads the first curve at 0.5 and a time of 0.7 the second at 0.5.
// The outer cases avoid dividing by zero.
float Snowball::EvaluatePathProgress(float timeProgress) const {
    const float tau = std::clamp(timeProgress, 0.0f, 1.0f);
    const float r = _apexPathRatio;
    float progress;
    if (r <= kTiny)
        progress = _moveEaseCurveAfterApex.Evaluate(tau);
    else if (r >= 1 - kTiny)
        progress = _moveEaseCurveBeforeApex.Evaluate(tau);
    else if (tau <= r)
        progress = r * _moveEaseCurveBeforeApex.Evaluate(tau / r);
    else
        progress = r + (1 - r) * _moveEaseCurveAfterApex.Evaluate((tau - r) / (1 - r));
    return std::clamp(progress, 0.0f, 1.0f);
}

// ---- The flight ----

void Snowball::SetOrder(int row) {
    int& offset = _rowLocalOffset[row];
    const int base = _startOrder + row * OrdersPerRow + offset;
    _snowballSpriteRenderer->SetSortingOrder(base);
    for (size_t i = 0; i < _trailFxArray.size(); ++i)
        if (_trailFxArray[i]) _trailFxArray[i]->SetSortingOrder(base + int(i) + 1);
    // Moves the row's offset past this ball and its trails, so the next ball that uses it draws at
    // other orders. Two trails use up three, wrapped at OrdersPerRow.
    offset = (int(_trailFxArray.size()) + offset + 1) % OrdersPerRow;
}

void Snowball::Launch(Vec3 startPos, Vec3 targetPos, int cannonDirection, int row, Callback<> onComplete) {
    _rootTrans->SetActive(true);
    SetOrder(row);
    // Has to come before the callback and arc are set, because it empties both the callback and
    // the length.
    ClearFlight();
    ResetVisual();
    _cannonDirection = cannonDirection;
    _onComplete = std::move(onComplete);
    node->SetPosition(startPos);
    SetArc(startPos, CalculateControlPos(startPos, targetPos, cannonDirection), targetPos);
    _flyDuration = _curveLength > 0 ? _curveLength / _moveSpeed : 0;
    _flyElapsed = 0;
    _isFlying = true;
    UpdateShadowOffset(0);
    UpdateScale(0);
    // FinishFly ignores a ball that is not flying, so _isFlying is set before this call.
    if (_flyDuration <= 0) FinishFly();
}

void Snowball::OnUpdate() {
    if (!_isFlying) return;
    _flyElapsed += Time::Delta();
    if (_flyElapsed >= _flyDuration) {
        // Snaps to the exact target, as the last frame usually overshoots the flight time.
        node->SetPosition(_targetPos);
        UpdateShadowOffset(1);
        UpdateScale(1);
        return FinishFly();
    }
    const float tau = _flyDuration > 0 ? _flyElapsed / _flyDuration : 1;
    const float progress = EvaluatePathProgress(tau);
    node->SetPosition(PointAt(GetCurveTByDistance(progress * _curveLength)));
    UpdateShadowOffset(progress);
    UpdateScale(tau);
    UpdateRotation();
}

void Snowball::UpdateShadowOffset(float progress) {
    // Rises from 0 to 1 at half the path and falls back: 0.25 gives 0.5, and both ends give 0.
    const float k = 1 - 2 * std::abs(0.5f - progress);
    _shadow->SetLocalPosition(_shadowOriginLocalPos + _shadowMaxOffset * k);
}

void Snowball::UpdateScale(float timeProgress) {
    _scaleRoot->SetLocalScale(_originLocalScale * _scaleCurve.Evaluate(std::clamp(timeProgress, 0.0f, 1.0f)));
}

void Snowball::UpdateRotation() {
    const float turn = _rotateSpeed * Time::Delta() * (_cannonDirection == 1 ? -1.0f : 1.0f);
    for (const Ref<Node>& spinning : _rotateTransArray)
        if (spinning) spinning->SetLocalAngle(spinning->LocalEulerAngles().z + turn);
}

void Snowball::FinishFly() {
    if (!_isFlying) return;
    _rootTrans->SetActive(false);
    _isFlying = false;
    // Taken out of the member before it runs, so the landing is reported at most once.
    Callback<> landed = std::exchange(_onComplete, {});
    if (landed) landed();
    Delay(node, kReturnAfter, {this, [this] { ReturnToPool(); }});
}
