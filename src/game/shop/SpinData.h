// The saved state of the spin wheel: the spins of the current eight-hour period and the jackpot counters.
#pragma once

#include "engine/core/Fields.h"
#include "game/core/PaidPeriods.h"

// The spins a period had when the clock left it, by the period's start.
struct SpinsOfAPeriod {
    int64_t start = 0;
    int adSpins = 0;
    RECORD(SpinsOfAPeriod);
};

struct SpinData {
    int64_t lastDayRefreshTime = 0;
    int64_t lastOpenTime = 0;
    int todayAdSpinCount = 0; // spins of this period, the free one included
    int todayOpenSpinCount = 0;
    int jackpotNum = 0;
    int noJackpotNum = 0; // spins since the last jackpot
    // The periods whose spins were begun: a clock turned back to one of them, or to a time before the save began,
    // finds its spins had.
    PaidPeriods periodsBegun;
    // The spins of the latest periods the clock left: a clock that comes back to one of them finds its own spins, not
    // those of the period it came from. A period begun before without them finds the spins it came with.
    std::vector<SpinsOfAPeriod> periodsLeft;
    static constexpr size_t kPeriodsLeftKept = 8;
    // The length of a period, which brings its own free spin.
    static constexpr int kPeriodHours = 8;

    void SaveData();
    // Begins a new period when one is due, with its free spin, or with its spins had where that period was begun
    // before. Memory only: the caller saves.
    void RefreshSpinData();
    void RefreshSpinData(int64_t now);
    void DayRefresh(int64_t now);
    void GetReward(bool isJackpot);

    // Whether a period that began at `last` has ended by `now` (both ms, UTC). Periods start at 00:00, 08:00 and
    // 16:00 UTC.
    static bool IsPeriodOver(int64_t last, int64_t now);
    // The start of the period that holds `now`, and of the next one after it, in ms.
    static int64_t PeriodStart(int64_t now);
    static int64_t NextPeriodStart(int64_t now);
    RECORD(SpinData);
};

namespace SpinConfig {
// Spins a period, the free one included.
inline constexpr int SPIN_AD_PALY_COUNT = 6;
}
