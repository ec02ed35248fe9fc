#include "game/shop/SpinData.h"

#include "game/player/PlayerData.h"

FIELDS(SpinData, FIELD(lastDayRefreshTime), FIELD(lastOpenTime), FIELD(todayAdSpinCount), FIELD(todayOpenSpinCount),
       FIELD(jackpotNum), FIELD(noJackpotNum));

void SpinData::SaveData() { PlayerData::SetSpinData(*this); }
