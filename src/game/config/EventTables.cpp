/*
 * Lists the fields of each event row type, as the counterpart of the RECORD line in its struct.
 * The lists keep the order and the spelling of the struct, Tyep included, so a field added there
 * belongs here too.
 */
#include "game/config/EventTables.h"

FIELDS(BalloonDogVo, FIELD(Id), FIELD(Type), FIELD(Stage), FIELD(ChestIcon), FIELD(Level), FIELD(LostLimit),
       FIELD(Reward));
FIELDS(BattlePassVo, FIELD(Id), FIELD(Level), FIELD(Tyep), FIELD(GoalNumber), FIELD(FreeReward), FIELD(FreeChest),
       FIELD(PaidReward), FIELD(PaidChest));
// Ids 64 apart, such as 1 and 65, would share one bit of the claimed-task mask.
FIELDS(CoinChallengeVo, FIELD(Id), FIELD(TargetNum), FIELD(Rewards), FIELD(Rewards2), FIELD(Rewards3));
FIELDS(CompetitionMatchVo, FIELD(Id), FIELD(Score), FIELD(Parameter));
FIELDS(CompetitionRobotVo, FIELD(Id), FIELD(Interval), FIELD(FloatUpper), FIELD(FloatLower), FIELD(Probability));
FIELDS(ConsecutiveWinsVo, FIELD(Id), FIELD(Round), FIELD(Rewards), FIELD(Score), FIELD(Position), FIELD(Fail));
FIELDS(CumulativeWinsVo, FIELD(Id), FIELD(Round), FIELD(Rewards), FIELD(Score), FIELD(Position));
// From here on the id is spelled ID, not Id.
FIELDS(FiftyRewardVo, FIELD(ID), FIELD(Type), FIELD(Rank), FIELD(Reward), FIELD(ChestIcon));
FIELDS(LadderRewardVo, FIELD(ID), FIELD(Score), FIELD(Type), FIELD(Idx), FIELD(Reward));
FIELDS(LevelPassRewardVo, FIELD(ID), FIELD(Type), FIELD(Rank), FIELD(Reward), FIELD(CollectNum), FIELD(ChestIcon));
