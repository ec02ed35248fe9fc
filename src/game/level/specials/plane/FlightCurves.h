// The ways a plane or a propeller flies: small curves over a normalised time, each with its own duration and easing,
// and the components that play them on the flying object, frame by frame.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/SequenceCurve.h"

ENUM(CurveEaseType, Linear, InQuad, OutQuad, InOutQuad);

namespace CurveEase {

float Apply(float u, CurveEaseType type);
// The derivative of Apply by u.
float GetSlope(float u, CurveEaseType type);

}

class FloatLineCurve final : public ICurve<float> {
public:
    FloatLineCurve(float a, float b, float duration, CurveEaseType easeType);
    float Duration() const override { return _duration; }
    float Evaluate(float u) const override;

private:
    float _a, _b, _duration;
    CurveEaseType _easeType;
};

class V3LineCurve final : public ICurve<Vec3> {
public:
    V3LineCurve(Vec3 a, Vec3 b, float duration, CurveEaseType easeType);
    float Duration() const override { return _duration; }
    Vec3 Evaluate(float u) const override;

private:
    Vec3 _a, _b;
    float _duration;
    CurveEaseType _easeType;
};

class V3CubicBezierCurve final : public ICurve<Vec3> {
public:
    V3CubicBezierCurve(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float duration, CurveEaseType easeType);
    float Duration() const override { return _duration; }
    Vec3 Evaluate(float u) const override;
    // World units per second at u.
    Vec3 GetVelocity(float u) const;

private:
    Vec3 _p0, _p1, _p2, _p3;
    float _duration;
    CurveEaseType _easeType;
};

template <class T>
using CurvePtr = std::shared_ptr<const ICurve<T>>;

// Moves its object along a curve in game time, and calls back once when it arrives. A second curve, the derived
// control's to read, runs beside it.
class PathControl : public Component {
public:
    // Stops a path under way without its callback. The callback may start the next path.
    void Stop(bool invokeOnArrive);
    bool IsRunning() const { return _running; }

protected:
    void Start(CurvePtr<Vec3> moveCurve, CurvePtr<float> sideCurve, Callback<> onArrive);
    // Places the object at that time of the path.
    virtual void Apply(float time) = 0;

    CurvePtr<Vec3> _moveCurve;
    CurvePtr<float> _sideCurve;
    float _t = 0;

private:
    void OnUpdate() override;
    void FinishArrived();

    bool _running = false;
    Callback<> _onArrive;

    COMPONENT(PathControl, Component);
};

// Turned as it goes, so that its up axis points along the heading of the facing curve.
class LaunchThenLinePathControl final : public PathControl {
public:
    void Play(CurvePtr<Vec3> moveCurve, CurvePtr<float> facingCurve, Callback<> onArrive) {
        Start(std::move(moveCurve), std::move(facingCurve), std::move(onArrive));
    }

private:
    void Apply(float time) override;

    COMPONENT(LaunchThenLinePathControl, PathControl);
};

// Scaled as it goes, and tells its speed on a Bezier curve so that a new course can start along it.
class MoveScalePathControl final : public PathControl {
public:
    void Play(CurvePtr<Vec3> moveCurve, CurvePtr<float> scaleCurve, Vec3 baseScale, Callback<> onArrive) {
        Stop(false);
        _baseScale = baseScale;
        Start(std::move(moveCurve), std::move(scaleCurve), std::move(onArrive));
    }
    Vec3 GetCurrentVelocity() const;

private:
    void Apply(float time) override;

    Vec3 _baseScale{1};

    COMPONENT(MoveScalePathControl, PathControl);
};
