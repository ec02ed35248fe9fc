// Points on Bézier curves and on a straight move.
#pragma once

#include "engine/core/Math.h"

namespace BezierU {

// The three-point form is a quadratic curve.
inline Vec3 CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

inline Vec3 CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// Where a move from p1 to p2 that takes `duration` is after time t. Not clamped.
inline Vec3 CalculateLinePoint(float t, Vec3 p1, Vec3 p2, float duration) { return p1 + (p2 - p1) * t / duration; }

} // namespace BezierU
