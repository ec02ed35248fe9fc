/*
 * Builds the landing curve on the first call and returns the same object to every later caller.
 */
#include "game/core/QVConst.h"

#include "engine/tween/Curve.h"

Curve& QVConst::DropPosCurve() {
    static Curve bounce{{0, 0, 6, 6}, {0.25f, 1, 0, 0}, {0.75f, -0.2f, 0, 0}, {1, 0, 1, 1}};
    return bounce;
}
