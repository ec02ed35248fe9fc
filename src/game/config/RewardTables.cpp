/*
 * Lists the members of the milestone, wheel, collect, team and streak reward rows, in header
 * order. The key member is ID in some structs and Id in others, and each list must match its own.
 */
#include "game/config/RewardTables.h"

FIELDS(MilestoneVo, FIELD(Level), FIELD(Rewards));
FIELDS(SpinRewardVo, FIELD(Id), FIELD(Reward), FIELD(Weight));
FIELDS(StageRewardVo, FIELD(Id), FIELD(CollectType), FIELD(CollectNum), FIELD(Reward), FIELD(Ad), FIELD(ChestIcon));
FIELDS(TeamBattleRewardVo, FIELD(ID), FIELD(Type), FIELD(Rank), FIELD(Reward));
FIELDS(TeamTournamentRewardVo, FIELD(ID), FIELD(Type), FIELD(Count), FIELD(Rank), FIELD(Reward));
FIELDS(TeamTreasureRewardVo, FIELD(ID), FIELD(Index), FIELD(Type), FIELD(Rank), FIELD(Reward), FIELD(Score));
FIELDS(TopUpBonusVo, FIELD(Day), FIELD(Reward));
FIELDS(WinningStreakVo, FIELD(Id), FIELD(Type), FIELD(Props));
