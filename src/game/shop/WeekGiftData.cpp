/*
 * Lists the saved fields of the record and passes it whole to PlayerData on saving.
 */
#include "game/shop/WeekGiftData.h"

#include "game/player/PlayerData.h"

FIELDS(WeekGiftData, FIELD(WeekGiftActivated), FIELD(WeekGiftActivatedPopShown), FIELD(WeekGiftUnlockedDay),
       FIELD(WeekGiftLastUnlockDate), FIELD(WeekGiftClaimedDays));

void WeekGiftData::SaveData() { PlayerData::SetWeekGiftData(*this); }
