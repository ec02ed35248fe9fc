/*
 * Evaluates eased lines and Bezier curves over a share of 0 to 1, and plays them on a node. A
 * derived Play hands its curves to Start, OnUpdate adds up game time and calls the derived Apply,
 * and FinishArrived ends the path and calls back. The main curve alone decides when the path ends;
 * the side curve is read at the same time but scaled by its own duration. Curves and callback are
 * dropped when a path ends.
 */
#include "game/level/specials/plane/FlightCurves.h"

#include "engine/core/Time.h"

FIELDS(PathControl);
FIELDS(LaunchThenLinePathControl);
FIELDS(MoveScalePathControl);

namespace {

float Clamp01(float u) { return std::clamp(u, 0.0f, 1.0f); }
float NonNegative(float duration) { return duration > 0 ? duration : 0; }
// The share of a curve reached after `time`: all of it for one without length.
float Progress(float time, float duration) { return duration <= 0 ? 1 : Clamp01(time / duration); }

}

namespace CurveEase {

float Apply(float u, CurveEaseType type) {
    u = Clamp01(u);
    switch (type) {
    case CurveEaseType::InQuad: return u * u;
    case CurveEaseType::OutQuad: return 1 - (1 - u) * (1 - u);
    // The halves mirror each other and meet at 0.5: a u of 0.25 gives 0.125, and 0.75 gives 0.875.
    case CurveEaseType::InOutQuad: return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
    default: return u;
    }
}

float GetSlope(float u, CurveEaseType type) {
    u = Clamp01(u);
    switch (type) {
    case CurveEaseType::InQuad: return 2 * u;
    case CurveEaseType::OutQuad: return 2 * (1 - u);
    case CurveEaseType::InOutQuad: return 4 * std::min(u, 1 - u);
    default: return 1;
    }
}

}

FloatLineCurve::FloatLineCurve(float a, float b, float duration, CurveEaseType easeType)
    : _a(a), _b(b), _duration(NonNegative(duration)), _easeType(easeType) {}

float FloatLineCurve::Evaluate(float u) const { return _a + CurveEase::Apply(u, _easeType) * (_b - _a); }

V3LineCurve::V3LineCurve(Vec3 a, Vec3 b, float duration, CurveEaseType easeType)
    : _a(a), _b(b), _duration(NonNegative(duration)), _easeType(easeType) {}

Vec3 V3LineCurve::Evaluate(float u) const { return _a + CurveEase::Apply(u, _easeType) * (_b - _a); }

V3CubicBezierCurve::V3CubicBezierCurve(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float duration, CurveEaseType easeType)
    : _p0(p0), _p1(p1), _p2(p2), _p3(p3), _duration(NonNegative(duration)), _easeType(easeType) {}

Vec3 V3CubicBezierCurve::Evaluate(float u) const {
    const float e = CurveEase::Apply(u, _easeType);
    const float r = 1 - e;
    return r * r * r * _p0 + 3 * e * r * r * _p1 + 3 * e * e * r * _p2 + e * e * e * _p3;
}

// Chain rule: the Bezier tangent by e, times the slope of the easing, divided by the duration.
// With OutQuad at u = 0 this is 6 * (p1 - p0) / duration; with InQuad it is zero there, whatever
// the control points.
Vec3 V3CubicBezierCurve::GetVelocity(float u) const {
    if (_duration <= 0) return Vec3(0);
    const float e = CurveEase::Apply(u, _easeType);
    const float r = 1 - e;
    const Vec3 tangent = r * r * (_p1 - _p0) + 2 * e * r * (_p2 - _p1) + e * e * (_p3 - _p2);
    return 3.0f * tangent * CurveEase::GetSlope(u, _easeType) / _duration;
}

// ---- Playing a path ----

void PathControl::Start(CurvePtr<Vec3> moveCurve, CurvePtr<float> sideCurve, Callback<> onArrive) {
    Stop(false);
    _moveCurve = std::move(moveCurve);
    _sideCurve = std::move(sideCurve);
    _onArrive = std::move(onArrive);
    _t = 0;
    _running = true;
    SetEnabled(true);
    // Places the object at the start at once, so that it does not wait for the next update.
    Apply(0);
}

void PathControl::Stop(bool invokeOnArrive) {
    if (!_running) return;
    // The callback runs now, and the object stays where it is rather than jumping to the end.
    if (invokeOnArrive) return FinishArrived();
    _running = false;
    SetEnabled(false);
    _onArrive = {};
    _moveCurve = nullptr;
    _sideCurve = nullptr;
}

void PathControl::OnUpdate() {
    if (!_running || !_moveCurve) return;
    _t += Time::Delta();
    const float duration = NonNegative(_moveCurve->Duration());
    if (duration > 0 && _t < duration) return Apply(_t);
    // Lands exactly on the end, however far the last frame overshot it. A curve without length
    // comes here on its first update.
    Apply(duration);
    FinishArrived();
}

void PathControl::FinishArrived() {
    _running = false;
    SetEnabled(false);
    // The callback may start the next path on this same component, so it is moved out and all
    // state cleared first. Clearing afterwards would wipe the new path.
    const Callback<> onArrive = std::move(_onArrive);
    _onArrive = {};
    _moveCurve = nullptr;
    _sideCurve = nullptr;
    if (onArrive) onArrive();
}

void LaunchThenLinePathControl::Apply(float time) {
    if (!_moveCurve) return;
    node->SetPosition(_moveCurve->Evaluate(Progress(time, _moveCurve->Duration())));
    if (!_sideCurve) return;
    const float heading = _sideCurve->Evaluate(Progress(time, _sideCurve->Duration()));
    // An unrotated object points up, which is heading 90; so heading 90 gives a rotation of 0, and
    // heading 0 gives -90.
    node->SetEulerAngles({0, 0, heading - 90});
}

Vec3 MoveScalePathControl::GetCurrentVelocity() const {
    const auto* bezier = dynamic_cast<const V3CubicBezierCurve*>(_moveCurve.get());
    // Zero for a path that has ended and for any other kind of curve, so a caller gets no
    // direction from those.
    if (!IsRunning() || !bezier || bezier->Duration() <= 0) return Vec3(0);
    return bezier->GetVelocity(_t / bezier->Duration());
}

void MoveScalePathControl::Apply(float time) {
    if (!_moveCurve) return;
    node->SetPosition(_moveCurve->Evaluate(Progress(time, _moveCurve->Duration())));
    // The curve is a factor on the base scale: a value of 1 keeps the object at that size.
    if (_sideCurve) node->SetLocalScale(_baseScale * _sideCurve->Evaluate(Progress(time, _sideCurve->Duration())));
}
