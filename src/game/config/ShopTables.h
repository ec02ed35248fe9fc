// The tables of what a player can own and buy.
#pragma once

#include "game/config/BaseCFG.h"

struct ItemVo {
    int Id = 0;              // item id
    int Type = 0;            // item type
    std::string Name;        // text id of the name
    std::string Description; // text id of the description
    std::string ItemIcon;    // icon name
    int CostId = 0;          // item id of the currency the item is bought with
    int CostNum = 0;         // price in that currency
    int GetNum = 0;          // amount granted by one purchase
    int UnlockType = 0;
    int UnlockNum = 0; // unlock value
    int Value = 0;
    RECORD(ItemVo);
};
struct ItemCFG : MapCFG<ItemCFG, ItemVo> {};

struct GoldShopVo {
    int Id = 0;          // offer id
    int Type = 0;        // weekday * 1000 + time slot * 10
    int Price = 0;       // price in coins
    std::string Rewards; // reward string of the offer
    std::string ReplaceRewards;
    std::string RewardIcon;  // icon of the offer
    std::string Desc;        // text id of the description
    std::string ReplaceDesc; // text id of the description used with ReplaceRewards
    RECORD(GoldShopVo);
};
struct GoldShopCFG : MapCFG<GoldShopCFG, GoldShopVo> {};

struct IapProductVo {
    std::string ProductName;      // product name used throughout the game
    std::string ProductId_Google; // the store's product id
    std::string ProductId_Ios;    // product id in a second store (not read by the game)
    std::string ProductId_Amzn;   // product id in a third store (not read by the game)
    int ProductType = 0;
    float PriceUSD = 0; // price in US dollars
    int CountLimit = 0;
    int BannerType = 0; // kind of banner shown on the offer
    int BannerNum = 0;  // number shown on the banner (for example the percent off)
    int TextId = 0;
    std::string Reward1; // first reward string of the product
    std::string Reward2; // second reward string
    std::string Reward3; // third reward string
    std::string Reward4; // fourth reward string
    std::string Reward5; // fifth reward string
    int IsRemoveAds = 0; // above 0: the product is the remove-adverts product
    int IsDiscount = 0;  // above 0: the product is a discount offer
    RECORD(IapProductVo);
};
struct IapProductCFG : MapCFG<IapProductCFG, IapProductVo> {};

struct DailyBonusVo {
    int Id = 0;
    int RewardSet = 0;
    int Day = 0;        // day of the cycle the reward belongs to
    int CycleType = 0;  // 1: weekly cycle of 7 days; 2: monthly cycle of 30 days
    std::string Reward; // reward string of the day
    RECORD(DailyBonusVo);
};
struct DailyBonusCFG : MapCFG<DailyBonusCFG, DailyBonusVo> {};

struct EndlessGiftVo {
    int Id = 0;
    int GiftType = 0;       // offer family; the merge events take the rows of family 1
    std::string Reward1;    // main reward string of the step
    std::string Reward2;    // second reward string of the step
    std::string ChestIcon;  // chest icon of the step
    std::string IapProduct; // IapProduct name that pays for the step; empty: a free step
    int GiftOrder = 0;      // position of the step; the steps are sorted by ascending GiftOrder
    RECORD(EndlessGiftVo);
};
struct EndlessGiftCFG : MapCFG<EndlessGiftCFG, EndlessGiftVo> {};

struct EndlessNormalVo {
    int Id = 0;
    int GiftType = 0;       // offer family; the merge events take the rows of family 1
    std::string Reward1;    // main reward string of the step
    std::string Reward2;    // second reward string of the step
    std::string ChestIcon;  // chest icon of the step
    std::string IapProduct; // IapProduct name that pays for the step; empty: a free step
    int GiftOrder = 0;      // position of the step; the steps are sorted by ascending GiftOrder
    int NextOrder = 0;      // position
    RECORD(EndlessNormalVo);
};
struct EndlessNormalCFG : MapCFG<EndlessNormalCFG, EndlessNormalVo> {};
