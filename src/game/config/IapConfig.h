// The store's products and their rewards, as the product table gives them.
#pragma once

#include "engine/core/OrderedMap.h"
#include "game/config/RewardConfig.h"

#include <optional>
#include <string>

// The numbering is the product table's.
enum class IapProductType : int {
    Coin = 1,
    SpecialOffer = 2,
    Benefit = 3,
    BattlePass = 4,
    TeamPack = 5,
    EventPack = 6,
    RemoveAd = 7,
    MergeGift = 8,
    MergeEndlessGift = 9,
    NewYearGift = 10,
    PiggyOrCoinChallenge = 11,
    Deal = 12,
    MonthlyGift = 13,
    CardGift = 14,
    MergePass = 15,
    LifeGift = 16,
    MergeGift2 = 17,
};

// One row of the product table. Set 1 holds the coins, 2 in-level boosters and other items, 3 pre-level boosters,
// 4 a life entry of which only the first counts, 5 anything else.
struct IapProductConfig {
    std::string productId; // the store's id
    std::string productName;
    IapProductType productType = IapProductType::Coin;
    float priceUSD = 0;
    int countLimit = 0; // 0 or less: no limit
    int bannerType = 0;
    int bannerNum = 0; // also the percentage off from which the full price is formed
    int textId = 0;
    bool isRemoveAds = false;
    bool isDiscount = false;
    std::string rewardCfgStr1, rewardCfgStr2, rewardCfgStr3, rewardCfgStr4, rewardCfgStr5;
    RewardConfigSet rewardConfigSet1, rewardConfigSet2, rewardConfigSet3, rewardConfigSet4, rewardConfigSet5;

    // The only entry of set 1 when it is exactly one entry of coins.
    const RewardConfig* GetCoinRewardConfig() const;
    // Parsed anew on every call.
    std::optional<RewardConfigSet> GetRewardConfigSet5() const;
};

class IapConfig {
public:
    void ReloadConfig();
    // Parses the rewards, which needs the player's data.
    void InitRewards();

    OrderedMap<std::string, IapProductConfig> iapProductConfigDic; // by product name
};
