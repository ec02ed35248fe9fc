/*
 * Turns a vibration grade into milliseconds, from 20 for VeryShort to 900 for VeryLong; values
 * outside the table are ignored.
 */
#include "game/core/sound/Vibrator.h"

#include "engine/core/Lists.h"
#include "engine/os/Os.h"

namespace Vibrator {

void PlayerVibrator(EVibatorType type) {
    constexpr int kMilliseconds[] = {20, 40, 200, 500, 900};
    if (Lists::HasIndex(kMilliseconds, int(type))) Vibrate(kMilliseconds[int(type)]);
}

void Vibrate(int millisec) { Os::Vibrate(millisec); }

}
