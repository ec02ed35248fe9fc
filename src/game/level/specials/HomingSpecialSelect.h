// Which of the two homing specials this run uses, and the flying piece that it launches.
#pragma once

#include "engine/core/Ref.h"

#include <string>

struct IHomingFly;

namespace HomingSpecialSelect {

enum class Kind { Plane, Propeller };

inline Kind CurrentKind = Kind::Plane;

inline bool IsPropeller() { return CurrentKind == Kind::Propeller; }

inline std::string GetBoardPrefabName() { return IsPropeller() ? "SpecialPropeller_B" : "SpecialPlane_B"; }

inline std::string GetFlyEffectName() { return IsPropeller() ? "Total/FlyPropeller" : "Total/FlyPlane"; }

// A flying piece from its pool, or null (logged) when there is none.
Ref<IHomingFly> CreateFly();

}
