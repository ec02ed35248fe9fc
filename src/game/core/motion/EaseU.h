// The standard eases, for code that keeps its own time.
#pragma once

#include "engine/tween/Ease.h"

namespace EaseU {

inline float Sample(float f, Ease ease) { return Eased(ease, f); }

}
