#include "game/events/merge/Merge5Data.h"

#include "game/player/PlayerData.h"

FIELDS(Merge5Data, FIELD(Merge5ShowLevel), FIELD(Merge5SaveID), FIELD(Merge5RepositoryID), FIELD(Merge5ItemNum),
       FIELD(Merge5ShowScore), FIELD(Merge5Handbook), FIELD(Merge5HandbookRewardClaimFlag), FIELD(Merge5MaxBubbleNum),
       FIELD(Merge5EndlessGiftCount), FIELD(Vertical5EndlessGiftStep), FIELD(Merge5RewardTotalProgress),
       FIELD(Merge5TotalOpenTimes), FIELD(Merge5Depth), FIELD(FreePassRewardClaimFlag), FIELD(PaidPassRewardClaimFlag),
       FIELD(IsUnlockPass), FIELD(IsAutoMergeActivated), FIELD(IsAutoMergeBtnUnlocked), FIELD(IsAutoMergeFreeConsumed),
       FIELD(MergeGiftBuyTimes));

void Merge5Data::SaveData() { PlayerData::SetMerge5Data(*this); }

void Merge5Data::SetMerge5HandbookRewardClaimFlag(int type) {
    if (IsClaimedMerge5HandbookReward(type)) return;
    Merge5HandbookRewardClaimFlag |= 1 << type;
    SaveData();
}
