/*
 * Lists the record's saved field and hands the record to PlayerData.
 */
#include "game/events/merge/MergeData.h"

#include "game/player/PlayerData.h"

FIELDS(MergeData, FIELD(MergeGiftBuyTimes));

void MergeData::SaveData() { PlayerData::SetMergeData(*this); }
