/*
 * Lists the members of the mission, palace, new-player task and race rows, one list per struct, in
 * the order the header declares them. A member renamed in the header must be renamed here too, odd
 * spellings such as FilpX included.
 */
#include "game/config/MissionTables.h"

FIELDS(MissionVo, FIELD(Id), FIELD(MissionDesc1), FIELD(MissionDescSpecial), FIELD(MissionDesc), FIELD(ActivityId),
       FIELD(Params), FIELD(MissionMutex), FIELD(MissionOrder), FIELD(MissionIcon), FIELD(MissionTips1),
       FIELD(MissionTipsSpecial), FIELD(MissionTips), FIELD(StageTargetCount), FIELD(IgnoreEndTime));
FIELDS(Mission2TaskRewardVo, FIELD(OrderId), FIELD(Stage1), FIELD(Stage2), FIELD(Stage3), FIELD(Stage4), FIELD(Stage5));
FIELDS(MissionRewardBoxVo, FIELD(Id), FIELD(Desc), FIELD(Reward), FIELD(TargetProgress), FIELD(RewardBoxIcon),
       FIELD(RewardBoxSpine));
FIELDS(MysteriousPalaceVo, FIELD(Id), FIELD(Width), FIELD(Height), FIELD(Items), FIELD(Reward), FIELD(RewardIcon),
       FIELD(RewardName));
FIELDS(MysteriousPalaceItemVo, FIELD(Id), FIELD(Width), FIELD(Height), FIELD(Res), FIELD(FilpX), FIELD(FilpY));
// One list serves three tables, because the B and C row types are aliases of this struct.
FIELDS(NewFriendTaskVo, FIELD(Id), FIELD(LanguageId), FIELD(LanguageId2), FIELD(TaskType), FIELD(TargetNum),
       FIELD(Rewards), FIELD(Icon));
FIELDS(OneOnOneVo, FIELD(Id), FIELD(TimeInterval), FIELD(Score1), FIELD(Score2), FIELD(Score3), FIELD(Score4),
       FIELD(Weight1), FIELD(Weight2), FIELD(Weight3), FIELD(Upgrade), FIELD(Downgrade));
