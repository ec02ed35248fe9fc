/*
 * Lists the tier record's fields for the record system and saves the record by handing it whole to
 * PlayerData.
 */
#include "game/events/holiday_gifts/HolidayGiftTierData.h"

#include "game/player/PlayerData.h"

FIELDS(HolidayGiftTierData, FIELD(OpenTier), FIELD(CurTier), FIELD(PeriodStartTime), FIELD(PeriodEndTime),
       FIELD(HalfDowngraded), FIELD(HasBought), FIELD(PendingTierUpOnNextOpen), FIELD(NeedHalfDowngradePopup),
       FIELD(PeriodOwner));

void HolidayGiftTierData::SaveData() { PlayerData::SetHolidayGiftTierData(*this); }
