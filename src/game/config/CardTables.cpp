/*
 * Lists the fields of the card and badge records, which gives each the class description that
 * BaseCFG.h uses through StaticClass() to read rows and name columns. Id leads every list because
 * MapCFG keys a row by its first column as text: getVo(12) looks for "12".
 */
#include "game/config/CardTables.h"

FIELDS(CardVo, FIELD(Id), FIELD(SeasonId), FIELD(Name), FIELD(BelongDeckId), FIELD(Level), FIELD(CanExchange),
       FIELD(ConvertToStarCount), FIELD(CardFrontPreviewPath), FIELD(CardFrontDetailPath));
FIELDS(CardDeckVo, FIELD(Id), FIELD(SeasonId), FIELD(Name), FIELD(CardIds), FIELD(FirstStageRewards),
       FIELD(SecondStageRewards), FIELD(ThemeIconPath), FIELD(CardTagPath), FIELD(TmpColorType));
FIELDS(CardPackVo, FIELD(Id), FIELD(SeasonId), FIELD(Level), FIELD(ItemId), FIELD(Title), FIELD(SimpleDesc),
       FIELD(DetailDesc), FIELD(CardNum), FIELD(ProbabilityConfig), FIELD(SpecialConfig), FIELD(IconPath),
       FIELD(IconWithNumPath), FIELD(ParticleSuffix));
FIELDS(CardRewardBoxVo, FIELD(Id), FIELD(SeasonId), FIELD(NeedStarCount), FIELD(Rewards), FIELD(IconName),
       FIELD(RewardBoxPrefabPath));
// CardDeckIds and ExchangeBoxIds are read as plain text; splitting them into ids is left to the
// code that uses them.
FIELDS(CardSetVo, FIELD(Id), FIELD(SeasonId), FIELD(CollectTimes), FIELD(Name), FIELD(CardDeckIds),
       FIELD(CoinRewardCount), FIELD(ItemRewardCount), FIELD(BadgeId), FIELD(RewardBoxIconPath),
       FIELD(RewardBoxPrefabPath), FIELD(BigRewards), FIELD(ExchangeBoxIds));
FIELDS(BadgeVo, FIELD(Id), FIELD(SeasonId), FIELD(BadgeNameId), FIELD(BadgeIconPath), FIELD(LargeBadgePath),
       FIELD(BadgeIconMaskPath), FIELD(BadgeSelectFramePath), FIELD(BadgeLightSweepPath), FIELD(HaveLowPath),
       FIELD(LargeBadgeShowParticlePath), FIELD(LargeBadgeFrontParticlePath));
