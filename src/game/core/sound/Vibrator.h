// Shakes the device. The game goes through AudioMgr::PlayVibrate, which minds the player's switch.
#pragma once

#include "engine/core/Enum.h"

ENUM(EVibatorType, VeryShort, Short, Normal, Long, VeryLong);

namespace Vibrator {

void PlayerVibrator(EVibatorType type);
// Does nothing on a device that cannot vibrate.
void Vibrate(int millisec);

}
