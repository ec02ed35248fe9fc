// The standard easing functions, which shape a motion's progress from 0 to 1.
#pragma once

#include "engine/core/Enum.h"

ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
     OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
     InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce);

// Makes the Back eases pass their end by a tenth.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Exactly 0 at or below t = 0 and exactly 1 at or above t = 1.
float Eased(Ease ease, float t, float overshoot = kDefaultOvershoot);
