/*
 * Copies the product table into a dictionary keyed by product name, then parses the reward strings
 * in a second pass. ReloadConfig empties the dictionary, so InitRewards has to run after each
 * reload before the parsed sets are read.
 */
#include "game/config/IapConfig.h"

#include "game/config/ShopTables.h"
#include "game/rewards/RewardU.h"

// Answers only for a product whose first set is exactly one gold-coin reward; a bundle gives null.
// The pointer leads into that set's list and lasts only as long as the list is unchanged.
const RewardConfig* IapProductConfig::GetCoinRewardConfig() const {
    const auto& coins = rewardConfigSet1.rewardConfigList;
    return coins.size() == 1 && coins.front().itemId == ItemId::GoldCoin ? &coins.front() : nullptr;
}

// Parses the string anew on each call, so it does not depend on InitRewards.
std::optional<RewardConfigSet> IapProductConfig::GetRewardConfigSet5() const {
    if (rewardCfgStr5.empty()) return std::nullopt;
    return RewardConfigSet::ParseStr(rewardCfgStr5);
}

void IapConfig::ReloadConfig() {
    iapProductConfigDic.clear();
    for (const IapProductVo& row : IapProductCFG::Rows()) {
        // Rows that share a ProductName share one entry, and the later row overwrites the earlier.
        IapProductConfig& config = iapProductConfigDic[row.ProductName];
        config.productId = row.ProductId_Google;
        config.productName = row.ProductName;
        config.productType = IapProductType(row.ProductType);
        config.priceUSD = row.PriceUSD;
        config.countLimit = row.CountLimit;
        config.bannerType = row.BannerType;
        config.bannerNum = row.BannerNum;
        config.textId = row.TextId;
        config.rewardCfgStr1 = row.Reward1;
        config.rewardCfgStr2 = row.Reward2;
        config.rewardCfgStr3 = row.Reward3;
        config.rewardCfgStr4 = row.Reward4;
        config.rewardCfgStr5 = row.Reward5;
        config.isRemoveAds = row.IsRemoveAds > 0;
        config.isDiscount = row.IsDiscount > 0;
    }
}

void IapConfig::InitRewards() {
    for (auto& [name, config] : iapProductConfigDic) {
        config.rewardConfigSet1 = RewardConfigSet::ParseStr(config.rewardCfgStr1);
        config.rewardConfigSet2 = RewardConfigSet::ParseStr(config.rewardCfgStr2);
        config.rewardConfigSet3 = RewardConfigSet::ParseStr(config.rewardCfgStr3);
        config.rewardConfigSet4 = RewardConfigSet::ParseStr(config.rewardCfgStr4);
        config.rewardConfigSet5 = RewardConfigSet::ParseStr(config.rewardCfgStr5);
    }
}
