#include "game/events/mission/MissionData.h"

#include "game/player/PlayerData.h"

FIELDS(OneMissionData, FIELD(MissionId), FIELD(Progress), FIELD(ClaimRewardFlag));
FIELDS(Mission1Data, FIELD(MissionList), FIELD(StageRewardClaimFlag), FIELD(IsClaimedBigReward), FIELD(IsInited),
       FIELD(IsUseLastEnterChance), FIELD(IsSortedByTextWidth));
FIELDS(Mission2Data, FIELD(MissionList), FIELD(BoxRewardClaimFlag), FIELD(IsInited), FIELD(IsUseLastEnterChance),
       FIELD(IsSortedByTextWidth), FIELD(TotalProgress));

void Mission1Data::SaveData() { PlayerData::SetMission1Data(*this); }

void Mission2Data::SaveData() { PlayerData::SetMission2Data(*this); }
