#include "game/events/level_pass/LevelPassData.h"

#include "game/player/PlayerData.h"

FIELDS(LevelPassData, FIELD(RankId), FIELD(LevelCount), FIELD(KeyCount), FIELD(LastKeyCount), FIELD(HighestKeyCount),
       FIELD(TotalKeyCount), FIELD(WinCount), FIELD(GroupId), FIELD(LastLevelId));

void LevelPassData::SaveData() { PlayerData::SetLevelPassData(*this); }
