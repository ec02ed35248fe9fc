#include "game/events/rescue24/Rescue24Data.h"

#include "game/player/PlayerData.h"

FIELDS(Rescue24Data, FIELD(Rescue24RewardId), FIELD(Rescue24ItemCount), FIELD(LastRescue24ItemCount),
       FIELD(Rescue24RewardMask), FIELD(LastRescue24CollectCount), FIELD(Rescue24Continue));

void Rescue24Data::SaveData() { PlayerData::SetRescue24Data(*this); }
