#include "game/events/merge/Merge6Data.h"

#include "game/player/PlayerData.h"

FIELDS(Merge6OrderData, FIELD(OrderId), FIELD(CharacterId), FIELD(RemainTime), FIELD(CanRefresh),
       FIELD(IsExtraGenerated), FIELD(IsRescueGenerated), FIELD(ExtraOrderNeedIds));
FIELDS(Merge6Data, FIELD(Merge6SaveID), FIELD(Merge6UnlockItemID), FIELD(Merge6ItemNum), FIELD(Merge6ShowScore),
       FIELD(Merge6MaxBubbleNum), FIELD(Merge6EndlessGiftCount), FIELD(Vertical6EndlessGiftStep), FIELD(Merge6Stage),
       FIELD(Merge6StageProgress), FIELD(Merge6TotalOpenTimes), FIELD(Merge6LastRecoverEndTime), FIELD(Merge6OrderData),
       FIELD(Merge6CompletedOnceOrderData), FIELD(Merge6DeadlockRefreshMode), FIELD(Merge6DeadlockRefreshFreePending),
       FIELD(OrderCompleteTimes), FIELD(FreePassRewardClaimFlag), FIELD(PaidPassRewardClaimFlag), FIELD(IsUnlockPass),
       FIELD(MergeGiftBuyTimes));

void Merge6Data::SaveData() { PlayerData::SetMerge6Data(*this); }
