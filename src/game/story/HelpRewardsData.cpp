/*
 * Names the gift record's fields and hands the whole record to PlayerData on saving.
 */
#include "game/story/HelpRewardsData.h"

#include "game/player/PlayerData.h"

FIELDS(HelpRewardsData, FIELD(state), FIELD(rewardsTime), FIELD(EnterLvTimes), FIELD(rewardsIndex),
       FIELD(totalGetTimes), FIELD(giftDays));

void HelpRewardsData::SaveData() { PlayerData::SetHelpRewardsData(*this); }
