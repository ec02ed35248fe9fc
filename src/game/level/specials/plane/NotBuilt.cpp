/*
 * Gives FlyPropeller's ClearFlightLoopSounds a body that just invokes NOT_BUILT.
 */
#include "engine/core/Fault.h"
#include "game/level/specials/plane/FlyPropeller.h"

void FlyPropeller::ClearFlightLoopSounds() { NOT_BUILT(); }
