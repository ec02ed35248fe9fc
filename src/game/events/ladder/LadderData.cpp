#include "game/events/ladder/LadderData.h"

#include "game/player/PlayerData.h"

FIELDS(LadderData, FIELD(LadderEndTime), FIELD(LadderLastShowTierId), FIELD(LadderLastShowItemCount),
       FIELD(LadderTierId), FIELD(LadderRegionId), FIELD(LadderItemCount), FIELD(LadderLastTierId),
       FIELD(LadderLastRegionId), FIELD(LadderLastItemCount), FIELD(LadderClaimRewardIdx));

void LadderData::SaveData() { PlayerData::SetLadderData(*this); }
