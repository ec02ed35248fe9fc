// Which of the two homing specials this run uses.
#pragma once

#include <string>

namespace HomingSpecialSelect {

enum class Kind { Plane, Propeller };

inline Kind CurrentKind = Kind::Plane;

inline std::string GetBoardPrefabName() {
    return CurrentKind == Kind::Propeller ? "SpecialPropeller_B" : "SpecialPlane_B";
}

}
