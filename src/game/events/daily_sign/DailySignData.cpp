/*
 * Lists the fields of the two sign-in records and their places paid ahead, and hands each record
 * to PlayerData when it is saved.
 */
#include "game/events/daily_sign/DailySignData.h"

#include "game/player/PlayerData.h"

FIELDS(DayPlacesPaidAhead, FIELD(day), FIELD(week), FIELD(month), FIELD(onItsDate), FIELD(settled), FIELD(counted));
FIELDS(DailySignData, FIELD(toatalSignCount), FIELD(weekSignCount), FIELD(monthSignCount), FIELD(lastSignTime),
       FIELD(firstSignWeekDEnd), FIELD(paidDays), FIELD(aheadDays), FIELD(aheadCounted), FIELD(weekDaysPaidAhead),
       FIELD(monthDaysPaidAhead), FIELD(behindDays), FIELD(dayPlacesPaidAhead));
FIELDS(NewDailySignData, FIELD(weekSignCount), FIELD(lastSignTime), FIELD(paidDays), FIELD(aheadDays),
       FIELD(aheadCounted), FIELD(daysPaidAhead), FIELD(behindDays), FIELD(dayPlacesPaidAhead));

// The setter receives the whole record, so one call after the last changed field is enough.
void DailySignData::SaveData() { PlayerData::SetDailySignData(*this); }

void NewDailySignData::SaveData() { PlayerData::SetNewDailySignData(*this); }
