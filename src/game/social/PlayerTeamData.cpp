#include "game/social/PlayerTeamData.h"

#include "game/player/PlayerData.h"

FIELDS(PlayerTeamData, FIELD(TeamOldId), FIELD(TeamId), FIELD(TeamName), FIELD(TeamBadge), FIELD(ActivityTime),
       FIELD(PassLvCount), FIELD(ChatMsgCount), FIELD(SendLiveCount), FIELD(RequestLiveTimes), FIELD(SendCardCount),
       FIELD(RequestCardTimes), FIELD(TodayTeamActivityScore), FIELD(TeamActivityScore), FIELD(TreasureScore),
       FIELD(LastTreasureScore), FIELD(JoinTeamTreasureScore), FIELD(LastShowTeamTreasureScore),
       FIELD(TreasureRewardMask), FIELD(TreasureTierType), FIELD(BattleScore), FIELD(LastBattleScore),
       FIELD(JoinTreasureCount), FIELD(JoinBattleCount), FIELD(BattleState), FIELD(TournamentScore),
       FIELD(LastShowTeamTournamentScore), FIELD(LastRankShowTeamTournamentScore), FIELD(LastTournamentScore),
       FIELD(TournamentScoreIssue), FIELD(TournamentState), FIELD(JoinTournamentCount), FIELD(FreeLives));

void PlayerTeamData::SaveData() { PlayerData::SetTeamData(*this); }
