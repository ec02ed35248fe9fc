/*
 * Lists the fields of the merge row types, one list for each type. The numbered variants look
 * alike but differ in fields and order, so a list can't be carried over from one to another. Pass
 * rows begin with Level, the others with Id.
 */
#include "game/config/MergeTables.h"

FIELDS(MergeItemVo, FIELD(Id), FIELD(Name), FIELD(Type), FIELD(Level), FIELD(Icon), FIELD(Reward), FIELD(Bubble),
       FIELD(IFAds), FIELD(Gold));
FIELDS(Merge3ItemVo, FIELD(Id), FIELD(Type), FIELD(Idx), FIELD(Level), FIELD(Icon), FIELD(Reward), FIELD(Bubble),
       FIELD(AD), FIELD(Cost), FIELD(ClickReward), FIELD(HandbookReward));
// HandbookReward comes before ClickReward here and in Merge5ItemVo, but after it in Merge3ItemVo.
FIELDS(Merge4ItemVo, FIELD(Id), FIELD(Type), FIELD(Idx), FIELD(Level), FIELD(Icon), FIELD(Reward), FIELD(Bubble),
       FIELD(AD), FIELD(Cost), FIELD(HandbookReward), FIELD(ClickReward));
FIELDS(Merge5ItemVo, FIELD(Id), FIELD(Type), FIELD(Idx), FIELD(Level), FIELD(Icon), FIELD(Reward), FIELD(Bubble),
       FIELD(AD), FIELD(Cost), FIELD(HandbookReward), FIELD(ClickReward), FIELD(RepositoryPriority));
// Has no HandbookReward, unlike the three item types before it.
FIELDS(Merge6ItemVo, FIELD(Id), FIELD(Type), FIELD(Idx), FIELD(Level), FIELD(Icon), FIELD(Reward), FIELD(Bubble),
       FIELD(AD), FIELD(Cost), FIELD(ClickReward));
FIELDS(NewMergeCloudVo, FIELD(Id), FIELD(ItemId), FIELD(CloudId), FIELD(ReduceNum), FIELD(OneLayer));
// Differs from NewMergeCloudVo only in its third field, CoverId in place of CloudId.
FIELDS(Merge3MapVo, FIELD(Id), FIELD(ItemId), FIELD(CoverId), FIELD(ReduceNum), FIELD(OneLayer));
FIELDS(Merge3CloudVo, FIELD(Id), FIELD(Level), FIELD(Pos), FIELD(Width), FIELD(Heigh));
FIELDS(Merge4StageVo, FIELD(Id), FIELD(MapWidth), FIELD(MapHeight), FIELD(UnlockLevel));
FIELDS(Merge5PassVo, FIELD(Level), FIELD(NeedItemLevel), FIELD(FreeRewardCount), FIELD(PaidRewardCount), FIELD(Icon));
FIELDS(Merge5StageRewardVo, FIELD(Id), FIELD(NeedProgress), FIELD(Rewards), FIELD(RewardBoxName));
FIELDS(Merge6PassVo, FIELD(Level), FIELD(CompleteOrderCount), FIELD(FreeRewardCount), FIELD(PaidRewardCount));
// Beside the fields shared with Merge5StageRewardVo it has GeneratorReward, and a GiftBoxIdx where
// that has RewardBoxName.
FIELDS(Merge6StageRewardVo, FIELD(Id), FIELD(NeedProgress), FIELD(Rewards), FIELD(GeneratorReward), FIELD(GiftBoxIdx));
FIELDS(Merge6OrderVo, FIELD(Id), FIELD(NeedItems), FIELD(Reward), FIELD(MinStageLevel), FIELD(MaxStageLevel),
       FIELD(TimeLimited), FIELD(IsRefresh), FIELD(Weight), FIELD(IsOnce));
