// Which products the coin shop lists: the running event offers before the bundles, in the short list's order and in
// the full list's own, and the coin challenge's pack by the price period's tier.
#include "engine/os/Display.h"
#include "game/config/CfgFiles.h"
#include "game/config/ConfigMgr.h"
#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"
#include "game/shop/PiggyCoinChallengeTierData.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Turns the products into names so that a failed check prints readable text instead of pointers.
// Each entry is dereferenced unchecked, so a list with a null product must not come here.
std::vector<std::string> Names(const std::vector<IapProduct*>& products) {
    std::vector<std::string> names;
    for (const IapProduct* product : products) names.push_back(product->productName);
    return names;
}

class ShopSelection : public testing::Test {
protected:
    ShopSelection() {
        CfgFiles::LoadAll();
        PlayerServer::Init();
        // An offer for each kind that the lists take before the bundles.
        ConfigMgr::Instance()->iapConfig.ReloadConfig();
        auto& products = ConfigMgr::Instance()->iapConfig.iapProductConfigDic;
        // Only the first entry spells out std::pair. The list takes its element type from it, and
        // the braced entries after it convert to that type.
        for (const auto& [name, type] : {std::pair{"Pass_Test", IapProductType::BattlePass},
                                         {"Sale_Test", IapProductType::EventPack},
                                         {"NewYear_Test", IapProductType::NewYearGift},
                                         {"Newbie_Test", IapProductType::Benefit}})
            products[name] = {.productId = std::string("test.") + name, .productName = name, .productType = type};
        IapMgr::InitCfg();
        Offer(ActivityType::BattlePass, "Pass_Test");
        Offer(ActivityType::WeekendGift, "Sale_Test");
        ActivityMgr::weekendType = ActivityType::WeekendGift;
    }

    // Sets an event running in the three places the fixture fills: its config row, keyed by the
    // type's number as text and naming the product, its open state in the player's record, and the
    // downloaded list. Offers of several tiers also get their tier variable set by the caller.
    static void Offer(ActivityType type, const std::string& product) {
        ActivityListCFG::items[std::to_string(int(type))] = {
            .Id = int(type), .Parameter = product, .ActivityType = int(type)};
        ActivityData& data = PlayerData::GetActivityData();
        data.SetActivityState(type, ActivityInfo::kOpen);
        GameMgr::HadDownloadedActivityList.push_back(int(type));
    }
};

}

TEST_F(ShopSelection, TheRunningOffersComeFirstInEachListsOwnOrder) {
    Display::SetSize(1080, 1920);
    EXPECT_THAT(Names(CoinStoreU::GetDefaultShowProduct(false)),
                ElementsAre("Pass_Test", "Sale_Test", "Coin_1", "Coin_2"));
    // At 1080x1920 the flag alone cuts the offers from two to one: the pass stays, the weekend's
    // sale goes, and both coin packs remain.
    EXPECT_THAT(Names(CoinStoreU::GetDefaultShowProduct(true)), ElementsAre("Pass_Test", "Coin_1", "Coin_2"));

    Offer(ActivityType::NewYearGift, "NewYear_Test");
    ActivityMgr::newYearType = ActivityType::NewYearGift;
    Offer(ActivityType::NewbieGift1, "Newbie_Test");
    const std::vector<std::string> all = Names(CoinStoreU::GetAllShowProduct());
    // Guards the iterator arithmetic below, since begin() + 5 is undefined on a shorter list. Only
    // the head is compared; what follows the first bundle is left open. The sale comes fourth
    // though it was offered second, so the order is not that of opening.
    ASSERT_GE(all.size(), 5u);
    EXPECT_THAT(std::vector(all.begin(), all.begin() + 5),
                ElementsAre("Pass_Test", "NewYear_Test", "Newbie_Test", "Sale_Test", "Bundle_1_Once"));

    // A pass already bought and an offer whose event has ended leave their places to the bundles.
    ActivityMgr::isBpTicketActivated = true;
    // The state alone takes the sale out; its config row, downloaded entry and weekendType stay as
    // they were.
    PlayerData::GetActivityData().SetActivityState(ActivityType::WeekendGift, ActivityInfo::kClosed);
    EXPECT_THAT(Names(CoinStoreU::GetDefaultShowProduct(false)),
                ElementsAre("NewYear_Test", "Newbie_Test", "Coin_1", "Coin_2"));
    // With the flag still false, a screen 120 shorter leaves room for one offer, so the newbie
    // pack drops out.
    Display::SetSize(1080, 1800);
    EXPECT_THAT(Names(CoinStoreU::GetDefaultShowProduct(false)), ElementsAre("NewYear_Test", "Coin_1", "Coin_2"));
}

TEST_F(ShopSelection, TheCoinChallengeSellsThePackOfThePeriodsTier) {
    // The parameter lists the packs by tier, split at the bar: tier 1 takes the first and tier 2
    // the second. Tier 3 is past the end and keeps the last one.
    ActivityListCFG::items["45"] = {.Id = 45, .Parameter = "Coin_Challenge|Coin_Challenge3", .ActivityType = 45};
    PiggyCoinChallengeTierData& period = PlayerData::GetPiggyCoinChallengeTierData();
    for (const auto& [tier, name] : {std::pair{1, "Coin_Challenge"}, {2, "Coin_Challenge3"}, {3, "Coin_Challenge3"}}) {
        period.OpenTier = tier;
        const IapProduct* pack = CoinStoreU::GetCoinChallengeProduct();
        ASSERT_TRUE(pack) << tier;
        EXPECT_EQ(pack->productName, name) << tier;
    }
    // With no pack named there is nothing to sell, whatever the tier, and the result is null.
    ActivityListCFG::items["45"].Parameter = "";
    EXPECT_EQ(CoinStoreU::GetCoinChallengeProduct(), nullptr);
}
