// The saved state of the 24-hour rescue event. Every change saves the whole record at once.
#pragma once

#include "engine/core/Fields.h"

#include <cstdint>

// The hours that a rescue whose time is up may take on, free, once.
inline constexpr int kRescue24ContinueHours = 8;

struct Rescue24Data {
    int Rescue24RewardId = 0; // reward rows reached; -1 until the run's window is first opened
    int Rescue24ItemCount = 0;
    int LastRescue24ItemCount = 0;    // when the last level started
    int Rescue24RewardMask = 0;       // bit id + 1 for each claimed row
    int LastRescue24CollectCount = 0; // what the progress bar showed last
    int Rescue24Continue = 0;         // continues taken in this run
    // The end the run opened with: the run's name in the notes of what it paid, which stays while its end moves with a
    // continue and the first big reward. 0 for none.
    int64_t RunOpenedEnd = 0;

    void SetRescue24RewardId(int id);
    void SetRescue24ItemCount(int count);
    // The snapshot a level start takes; saves only when it changes.
    void SetLastRescue24ItemCount();
    void SetLastRescue24CollectCount(int count);
    void SetRescue24RewardMask(int id);
    void SetRescue24Continue();
    void SaveData();
    // A new run: everything but the level-start snapshot, which the next level refreshes.
    void Reset();
    RECORD(Rescue24Data);
};
