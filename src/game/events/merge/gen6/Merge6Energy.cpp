/*
 * Keeps the energy count and its recovery clock in step. Spending, recovery and adverts all change
 * the count through ActivityMgr::AddMerge6Items, while the recovery functions then move the clock
 * and save again. They take the time and the event's state from the caller, and their data must be
 * the record PlayerData::GetMerge6Data returns, as that is the one the count is added to.
 */
#include "game/events/merge/gen6/Merge6Energy.h"

#include "game/config/RewardConfig.h"
#include "game/core/EventMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/player/PlayerData.h"

#include <algorithm>

// A spend that takes the energy below the cap starts the recovery's clock, in the same save: while the energy is full
// the clock stands, in memory as in the save.
void ActivityMgr::AddMerge6Items(int count) {
    if (count > 0) SetMerge6RedPoint(true);
    Merge6Data& data = PlayerData::GetMerge6Data();
    const bool wasFull = data.Merge6ItemNum >= MergeOrder::kAutoRecoverMaxEnergy;
    data.Merge6ItemNum = SumOfCounts(data.Merge6ItemNum, count);
    // Going from 20 to 19 starts the clock; from 19 to 18 it runs on untouched.
    if (wasFull && data.Merge6ItemNum < MergeOrder::kAutoRecoverMaxEnergy) data.Merge6LastRecoverEndTime = TimeU::Now();
    data.SaveData();
}

namespace MergeOrder {

bool CanAutoRecoverNow(const Merge6Data& data, bool eventEnded) {
    return !eventEnded && data.Merge6ItemNum < kAutoRecoverMaxEnergy;
}

int TryOfflineRecoverEnergy(Merge6Data& data, int64_t nowMs, bool eventEnded) {
    if (!CanAutoRecoverNow(data, eventEnded) || data.Merge6LastRecoverEndTime < 1) return 0;
    const int64_t elapsed = nowMs - data.Merge6LastRecoverEndTime;
    // Also covers a device clock set back, where elapsed is negative.
    if (elapsed < kAutoRecoverIntervalMs) return 0;
    const int64_t periods = elapsed / kAutoRecoverIntervalMs;
    const int added = static_cast<int>(std::min<int64_t>(periods, kAutoRecoverMaxEnergy - data.Merge6ItemNum));
    if (added < 1) return 0;
    ActivityMgr::AddMerge6Items(added);
    // With 18 units and 50 minutes away, two periods add 2 units and the clock moves 40 minutes,
    // leaving 10 towards the next.
    data.Merge6LastRecoverEndTime += periods * kAutoRecoverIntervalMs;
    data.SaveData();
    return added;
}

int64_t GetNextRecoverEndTime(const Merge6Data& data, int64_t nowMs) {
    const int64_t stamp = data.Merge6LastRecoverEndTime;
    if (stamp >= 1 && stamp + kAutoRecoverIntervalMs > nowMs) return stamp + kAutoRecoverIntervalMs;
    return nowMs + kAutoRecoverIntervalMs;
}

bool OnRecoverCountdownFinish(Merge6Data& data, int64_t nowMs, bool eventEnded) {
    if (!CanAutoRecoverNow(data, eventEnded)) return false;
    ActivityMgr::AddMerge6Items(1);
    // Set to now, not moved by one period, so a late call still gives one unit and a full wait
    // follows.
    data.Merge6LastRecoverEndTime = nowMs;
    data.SaveData();
    return true;
}

bool CanWatchAdvertForEnergy(int caps) { return PlayerData::Merge6AdDailyTimes() < caps; }

void GrantAdvertEnergy() {
    EventMgr::RuvEvent2("MergeOrder", "K6", "Ads_Finish");
    PlayerData::SetMerge6AdDailyTimes(PlayerData::Merge6AdDailyTimes() + 1);
    // The recovery cap does not apply here: 19 becomes 21, and recovery rests until the count is
    // below 20 again.
    ActivityMgr::AddMerge6Items(kAdvertEnergy);
}

}
