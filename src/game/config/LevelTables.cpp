/*
 * Lists the fields of the row types that tune a level, each in the order of its struct.
 */
#include "game/config/LevelTables.h"

FIELDS(ElementVo, FIELD(Id), FIELD(Hp), FIELD(Type), FIELD(isMatchable), FIELD(isDropable), FIELD(isExchangeable),
       FIELD(isCanBeAttack), FIELD(isCanDestroy), FIELD(isCanSide), FIELD(isAttackCanSide), FIELD(isCanBeSide),
       FIELD(DestroySideRemoveDuplicate), FIELD(EffectAttackRemoveDuplicate), FIELD(isCanEffectGround), FIELD(Weight),
       FIELD(TargetWeight), FIELD(DifficultyScore), FIELD(AttackMove), FIELD(MatchColorType),
       FIELD(isFlyToCollectTarget), FIELD(isTip));
// Serves three tables: the B and C row types are aliases of this one, so a change here reaches
// them all and they need no list of their own.
FIELDS(ElementalGuidanceVo, FIELD(LV), FIELD(ElementName), FIELD(ElementUnlock), FIELD(ElementIntroduction),
       FIELD(ElementPicture), FIELD(IsBigElement));
// After the level id come five blocks of four, one for each grade from a to e.
FIELDS(DifficultyWeightVo, FIELD(Id), FIELD(Na), FIELD(P1a), FIELD(P2a), FIELD(opena), FIELD(Nb), FIELD(P1b),
       FIELD(P2b), FIELD(openb), FIELD(Nc), FIELD(P1c), FIELD(P2c), FIELD(openc), FIELD(Nd), FIELD(P1d), FIELD(P2d),
       FIELD(opend), FIELD(Ne), FIELD(P1e), FIELD(P2e), FIELD(opene));
FIELDS(LevelRewardVo, FIELD(LevelDifficultyType), FIELD(Description), FIELD(BaseCoins), FIELD(BaseCoins_B),
       FIELD(Stars), FIELD(IsDouble), FIELD(Multiply));
FIELDS(BuyStepVo, FIELD(Count), FIELD(Steps), FIELD(Price), FIELD(Prize), FIELD(Icon));
FIELDS(BuyStepDiscountVo, FIELD(Count), FIELD(Steps), FIELD(Price), FIELD(Discount));
// The one row type here that is kept in a ListCFG: StepsNum is a threshold, not an id.
FIELDS(FailAddStepVo, FIELD(StepsNum), FIELD(ExtraSteps));
