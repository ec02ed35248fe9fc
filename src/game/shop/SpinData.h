// The saved state of the spin wheel.
#pragma once

#include "engine/core/Fields.h"

struct SpinData {
    int64_t lastDayRefreshTime = 0;
    int64_t lastOpenTime = 0;
    int todayAdSpinCount = 0; // spins of this period, the free one included
    int todayOpenSpinCount = 0;
    int jackpotNum = 0;
    int noJackpotNum = 0; // spins since the last jackpot

    void SaveData();
    // Begins a new period when one is due.
    void RefreshSpinData();
    RECORD(SpinData);
};

namespace SpinConfig {
// Spins a day, the free one included.
inline constexpr int SPIN_AD_PALY_COUNT = 6;
}
