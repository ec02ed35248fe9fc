// The order merge board's energy: one unit a generator tap, and one unit back every 20 minutes while below 20,
// caught up on opening for the time the board was closed. The bar's window shows what these rules decide.
#pragma once

#include <cstdint>

struct Merge6Data;

namespace MergeOrder {

inline constexpr int kAutoRecoverMaxEnergy = 20;
inline constexpr int64_t kAutoRecoverIntervalMs = 1'200'000;
// A watched advert on the board gives this much.
inline constexpr int kAdvertEnergy = 2;

// Recovery runs while the event has not ended and the count is below 20.
bool CanAutoRecoverNow(const Merge6Data& data, bool eventEnded);
// Units earned while away, up to the cap; the clock moves on by every whole period passed, the rest carries over.
// Returns the units added (saved).
int TryOfflineRecoverEnergy(Merge6Data& data, int64_t nowMs, bool eventEnded);
// When the next unit comes: 20 minutes after the clock, or 20 minutes from now when that has passed or was never set.
int64_t GetNextRecoverEndTime(const Merge6Data& data, int64_t nowMs);
// The countdown ran out: one unit and the clock at now, when recovery is still allowed. True when it added.
bool OnRecoverCountdownFinish(Merge6Data& data, int64_t nowMs, bool eventEnded);
// At or above the cap the clock stands; the spend that takes the energy below it (ActivityMgr::AddMerge6Items) sets it
// to now in the same save, so that the first unit spent waits a full period, and the memory never parts from the save.

// The advert button: `caps` adverts a day, counted with the out-of-energy offer's. A rewarded advert is counted and
// its energy granted in the same frame, whether or not the board is still open.
bool CanWatchAdvertForEnergy(int caps);
void GrantAdvertEnergy();

}
