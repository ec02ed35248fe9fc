/*
 * Lists the members of the item, shop, product, daily bonus and endless gift rows, in the order
 * the header declares them.
 */
#include "game/config/ShopTables.h"

FIELDS(ItemVo, FIELD(Id), FIELD(Type), FIELD(Name), FIELD(Description), FIELD(ItemIcon), FIELD(CostId), FIELD(CostNum),
       FIELD(GetNum), FIELD(UnlockType), FIELD(UnlockNum), FIELD(Value));
// Type packs two values: weekday 3 with time slot 2 gives 3 * 1000 + 2 * 10 = 3020.
FIELDS(GoldShopVo, FIELD(Id), FIELD(Type), FIELD(Price), FIELD(Rewards), FIELD(ReplaceRewards), FIELD(RewardIcon),
       FIELD(Desc), FIELD(ReplaceDesc));
FIELDS(IapProductVo, FIELD(ProductName), FIELD(ProductId_Google), FIELD(ProductId_Ios), FIELD(ProductId_Amzn),
       FIELD(ProductType), FIELD(PriceUSD), FIELD(CountLimit), FIELD(BannerType), FIELD(BannerNum), FIELD(TextId),
       FIELD(Reward1), FIELD(Reward2), FIELD(Reward3), FIELD(Reward4), FIELD(Reward5), FIELD(IsRemoveAds),
       FIELD(IsDiscount));
FIELDS(DailyBonusVo, FIELD(Id), FIELD(RewardSet), FIELD(Day), FIELD(CycleType), FIELD(Reward));
FIELDS(EndlessGiftVo, FIELD(Id), FIELD(GiftType), FIELD(Reward1), FIELD(Reward2), FIELD(ChestIcon), FIELD(IapProduct),
       FIELD(GiftOrder));
// Same members as EndlessGiftVo plus NextOrder, but a separate struct, so a change to the shared
// ones is made in both lists.
FIELDS(EndlessNormalVo, FIELD(Id), FIELD(GiftType), FIELD(Reward1), FIELD(Reward2), FIELD(ChestIcon), FIELD(IapProduct),
       FIELD(GiftOrder), FIELD(NextOrder));
