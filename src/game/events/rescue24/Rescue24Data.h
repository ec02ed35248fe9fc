// The saved state of the 24-hour rescue event.
#pragma once

#include "engine/core/Fields.h"

struct Rescue24Data {
    int Rescue24RewardId = 0; // reward rows reached; -1 until the run's window is first opened
    int Rescue24ItemCount = 0;
    int LastRescue24ItemCount = 0;    // when the last level started
    int Rescue24RewardMask = 0;       // bit id + 1 for each claimed row
    int LastRescue24CollectCount = 0; // what the progress bar showed last
    int Rescue24Continue = 0;         // continues taken in this run

    // Saves.
    void SetRescue24ItemCount(int count) {
        Rescue24ItemCount = count;
        SaveData();
    }
    // Memory only: the count that the next level's start is measured against.
    void SetLastRescue24ItemCount(int count) { LastRescue24ItemCount = count; }
    void SaveData();
    RECORD(Rescue24Data);
};
