/*
 * Registers the rescue record's fields and carries its changes to the player's save. The setters
 * change the record in memory, then hand the whole of it to PlayerData through SaveData, so code
 * that writes a field directly must call SaveData itself.
 */
#include "game/events/rescue24/Rescue24Data.h"

#include "game/player/PlayerData.h"

FIELDS(Rescue24Data, FIELD(Rescue24RewardId), FIELD(Rescue24ItemCount), FIELD(LastRescue24ItemCount),
       FIELD(Rescue24RewardMask), FIELD(LastRescue24CollectCount), FIELD(Rescue24Continue), FIELD(RunOpenedEnd));

void Rescue24Data::SetRescue24RewardId(int id) {
    Rescue24RewardId = id;
    SaveData();
}

void Rescue24Data::SetRescue24ItemCount(int count) {
    Rescue24ItemCount = count;
    SaveData();
}

void Rescue24Data::SetLastRescue24ItemCount() {
    if (LastRescue24ItemCount == Rescue24ItemCount) return;
    LastRescue24ItemCount = Rescue24ItemCount;
    SaveData();
}

void Rescue24Data::SetLastRescue24CollectCount(int count) {
    LastRescue24CollectCount = count;
    SaveData();
}

void Rescue24Data::SetRescue24RewardMask(int id) {
    // Id 0 sets bit 1 (value 2) and id 2 sets bit 3 (value 8); the remainder keeps the shift
    // within 0 to 31.
    Rescue24RewardMask |= int(1u << unsigned((id + 1) % 32));
    SaveData();
}

void Rescue24Data::SetRescue24Continue() {
    ++Rescue24Continue;
    SaveData();
}

void Rescue24Data::SaveData() { PlayerData::SetRescue24Data(*this); }

void Rescue24Data::Reset() {
    Rescue24RewardId = -1;
    Rescue24ItemCount = 0;
    Rescue24RewardMask = 0;
    LastRescue24CollectCount = 0;
    Rescue24Continue = 0;
    RunOpenedEnd = 0;
    SaveData();
}
