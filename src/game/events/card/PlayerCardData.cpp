/*
 * Lists the fields of the four card records, covering every data member their header declares, and
 * hands the player's record over for saving.
 */
#include "game/events/card/PlayerCardData.h"

#include "game/player/PlayerData.h"

FIELDS(CardData, FIELD(CardId), FIELD(Count), FIELD(IsShowInOpen), FIELD(IsShowInDeckAlert));
FIELDS(CardReissueData, FIELD(PeriodId), FIELD(BigRewardConfigSet), FIELD(BigRewardBadgeId));
FIELDS(ReceiveCardData, FIELD(HeadId), FIELD(BorderId), FIELD(CardId), FIELD(PeriodId), FIELD(NameStr), FIELD(IsNew));
FIELDS(PlayerCardData, FIELD(PeriodId), FIELD(SeasonId), FIELD(CollectTimes), FIELD(CardDataMap), FIELD(StarCount),
       FIELD(TotalCompleteDeckCount), FIELD(TotalCompleteSetCount), FIELD(BadgeIdList), FIELD(LastSendCardTimeStamp),
       FIELD(RemainSendCardCount), FIELD(LastRequestCardTimeStamp), FIELD(RemainRequestCardCount), FIELD(IsNotifyStart),
       FIELD(IsNotifyEnd), FIELD(NoNewCardTimesIn4StarPack), FIELD(ReceiveCardDatas), FIELD(ReissueData),
       FIELD(SendDays), FIELD(StartedAheadPeriods));

// Passes the whole record, not just what changed, so every edit made to it before this call is
// saved together.
void PlayerCardData::SaveData() { PlayerData::SetPlayerCardData(*this); }
