// Price texts and the product rows behind them.
#include "game/config/IapConfig.h"
#include "game/shop/IapMgr.h"

#include <gtest/gtest.h>

namespace {

struct OriginCase {
    const char* sale;
    int offPercent;
    bool optimize;
    const char* full;
};

}

TEST(IapPrice, TheFullPriceIsWrittenLikeTheSalePrice) {
    const OriginCase cases[] = {
        {"$ 4.99", 50, true, "$ 9.99"},
        {"4,99 €", 20, false, "6,24 €"},       // a comma stays a comma; 6.2375 rounds half up
        {"₹1,299", 50, true, "₹2598"},         // one separator before three digits groups thousands
        {"1.234,56 €", 20, true, "1543,99 €"}, // both kinds: the later one is the decimal point
        {"US$ 10", 0, true, "US$ 10"},         // no discount
        {"US$ 10", 100, true, "US$ 10"},       // nor a free one
        {"$ 1.00", 99, false, "$ 100.00"},
        {"1,23 zł", 50, false, "2,46 zł"},
        {"1.234,5 kr", 50, false, "2469,0 kr"},
        {"CHF 1 234.50", 50, false, "CHF 2469.00"},  // a blank before a digit belongs to the number
        {"1\u00a0234,50 €", 50, false, "2469,00 €"}, // so does a no-break space
        {"free", 50, true, "free"},
        {"", 50, true, ""},
    };
    for (const OriginCase& c : cases)
        EXPECT_EQ(IapProduct::BuildOriginPriceStr(c.sale, c.offPercent, c.optimize), c.full) << c.sale;
}

TEST(IapPrice, OnlyASingleCoinEntryIsACoinReward) {
    IapProductConfig config;
    const auto coinsOf = [&](const char* rewards) {
        config.rewardConfigSet1 = RewardConfigSet::ParseStr(rewards);
        const RewardConfig* coins = config.GetCoinRewardConfig();
        return coins ? coins->rewardCount : -1;
    };
    EXPECT_EQ(coinsOf("2_2800"), 2800);
    EXPECT_EQ(coinsOf("2_2800|11_1"), -1);
    EXPECT_EQ(coinsOf("11_1"), -1);
    EXPECT_EQ(coinsOf(""), -1);
}

TEST(IapPrice, WithoutAStoreTextTheDollarPriceShows) {
    IapProduct product;
    product.productConfig.priceUSD = 4.99f;
    EXPECT_EQ(product.GetPriceUSDStr(), "$ 4.99");
    product.productConfig.priceUSD = 10;
    EXPECT_EQ(product.GetPriceUSDStr(), "$ 10");
    EXPECT_EQ(product.GetLocalPriceStr(), "$ 10");
    product.localPriceStr = "9,99 EUR";
    EXPECT_EQ(product.GetLocalPriceStr(), "9,99 EUR");
}
