/*
 * Builds the shop's product lists by walking fixed name tables and a ranked set of event offers,
 * leaving out what can no longer be bought. OfferOf first checks that an offer's event runs with
 * its content on the device; for all but the merge gift, the product name then comes from the
 * Parameter of the event's table row. TakeOffers and TakePurchasable append to the caller's
 * vector, so the order of the calls is the order of the list. No results are kept here: event
 * states and purchase counts are read again on each call. The single-product getters for the
 * events mostly skip the running check and just look up the row they are asked for.
 */
#include "game/shop/CoinStoreU.h"

#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/IapMgr.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kBundles[] = {"Bundle_1_Once", "Bundle_2", "Bundle_3", "Bundle_4",
                                         "Bundle_5",      "Bundle_6", "Bundle_7"};
constexpr std::string_view kCoinPacks[] = {"Coin_1", "Coin_2", "Coin_3", "Coin_4", "Coin_5", "Coin_6"};
constexpr size_t kMostInFullList = 99;

// Only products that are really added count towards `most`. With `most` 2 and the first coin pack
// sold out, the list gets Coin_2 and Coin_3 rather than Coin_2 alone. A name without a product is
// skipped in the same way, because IsPurchasable turns null down.
template <class Names>
void TakePurchasable(const Names& names, size_t most, std::vector<IapProduct*>& into) {
    size_t taken = 0;
    for (const std::string_view name : names) {
        if (taken >= most) return;
        IapProduct* product = IapMgr::GetProductByName(name);
        if (!CoinStoreU::IsPurchasable(product)) continue;
        into.push_back(product);
        ++taken;
    }
}

// Null when the event has no row. Whether the event runs is not asked here, so callers that care
// must check it first.
IapProduct* ProductOfRow(ActivityType type) {
    const ActivityListVo* row = ActivityListCFG::getVo(int(type));
    return row ? IapMgr::GetProductByName(row->Parameter) : nullptr;
}

const ActivityData& Events() { return PlayerData::GetActivityData(); }

bool HasRow(ActivityType type) { return ActivityListCFG::getVo(int(type)) != nullptr; }

// An offer whose event runs, with its content on the device.
IapProduct* RunningOffer(ActivityType family, ActivityType running) {
    // The download is checked for the whole family, while the opening and the row belong to the
    // one event of it that runs now.
    if (running == ActivityType::None || !GameMgr::IsActivityDownloaded(family)) return nullptr;
    if (!Events().IsActivityOpening(running) || !HasRow(running)) return nullptr;
    return ProductOfRow(running);
}

IapProduct* BattlePassOffer() {
    const ActivityInfo pass = Events().GetActivityInfo(ActivityType::BattlePass);
    // An activated ticket ends the offer even while the pass is still open.
    if (pass.State != ActivityInfo::kOpen || ActivityMgr::isBpTicketActivated) return nullptr;
    // The pass's content depends on its theme, so the download is checked for the theme that runs.
    if (!GameMgr::IsActivityDownloaded(ActivityType::BattlePass, ActivityTheme{pass.Theme})) return nullptr;
    return ProductOfRow(ActivityType::BattlePass);
}

IapProduct* NewbieOffer() {
    if (!GameMgr::IsActivityDownloaded(ActivityType::NewbieGift1)) return nullptr;
    // The order matters: while both events are open, the first gift is the answer. Its purchase
    // count is left to the callers.
    for (const ActivityType type : {ActivityType::NewbieGift1, ActivityType::NewbieGift2})
        if (Events().IsActivityOpening(type) && HasRow(type)) return ProductOfRow(type);
    return nullptr;
}

enum class Offer { BattlePass, Weekend, NewYear, Newbie, Merge };

IapProduct* OfferOf(Offer offer) {
    switch (offer) {
    case Offer::BattlePass: return BattlePassOffer();
    case Offer::Weekend: return RunningOffer(ActivityType::WeekendGift, ActivityMgr::weekendType);
    case Offer::NewYear: return RunningOffer(ActivityType::NewYearGift, ActivityMgr::newYearType);
    case Offer::Newbie: return NewbieOffer();
    case Offer::Merge: return CoinStoreU::GetOpeningMergeGift();
    }
    return nullptr;
}

// The event offers of `order` that are on sale, then the bundles of `bundles`, at most `most` in all.
template <class Names>
void TakeOffers(std::initializer_list<Offer> order, const Names& bundles, size_t most, std::vector<IapProduct*>& into) {
    size_t taken = 0;
    for (const Offer offer : order) {
        if (taken >= most) return;
        IapProduct* product = OfferOf(offer);
        if (!CoinStoreU::IsPurchasable(product)) continue;
        into.push_back(product);
        ++taken;
    }
    // The bundles fill the places the events left. With `most` 2 and only the weekend gift on
    // sale, one bundle follows it. `taken` cannot exceed `most`, so the unsigned difference does
    // not wrap, and 0 adds nothing.
    TakePurchasable(bundles, most - taken, into);
}

}

namespace CoinStoreU {

// A limit below 1 means no limit. With a limit of 1 the product is on sale at a count of 0 and
// gone at 1.
bool IsPurchasable(const IapProduct* product) {
    if (!product) return false;
    const int limit = product->productConfig.countLimit;
    return limit < 1 || PlayerData::GetIapData().GetIapPurchaseCount(product->productName) < limit;
}

std::vector<IapProduct*> GetDefaultShowProduct(bool showGoldShop) {
    const size_t per = ScreenU::ds_heightAfterDebug() > CoinStoreConfig::kCoinStoreDefaultHeight ? 2 : 1;
    std::vector<IapProduct*> shown;
    // On a tall screen this gives up to two offers and two coin packs, or one offer and two packs
    // beside the gold shop card. On a low screen it is one and two, or one and one with that card.
    TakeOffers({Offer::BattlePass, Offer::Weekend, Offer::NewYear, Offer::Newbie, Offer::Merge}, kBundles,
               showGoldShop ? 1 : per, shown);
    TakePurchasable(kCoinPacks, showGoldShop ? per : 2, shown);
    return shown;
}

IapProduct* GetRemoveAdsProduct() {
    const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::RemoveAds));
    if (!row) return nullptr;
    IapProduct* product = IapMgr::GetProductByName(row->Parameter);
    return IsPurchasable(product) ? product : nullptr;
}

std::vector<IapProduct*> GetAllShowProduct() {
    // A copy, because the constant table itself cannot be reversed. Only the bundles turn round:
    // the event offers stay in front and the coin packs keep their order.
    std::vector<std::string_view> bundles(std::begin(kBundles), std::end(kBundles));
    if (PlayerData::GetIapData().totalPurchaseAmount >= 0.001f) std::ranges::reverse(bundles);
    std::vector<IapProduct*> shown;
    // The weekend gift stands behind the newbie gift here, unlike in the short list.
    TakeOffers({Offer::BattlePass, Offer::NewYear, Offer::Newbie, Offer::Weekend, Offer::Merge}, bundles,
               kMostInFullList, shown);
    TakePurchasable(kCoinPacks, kMostInFullList, shown);
    return shown;
}

std::vector<IapProduct*> GetRunningOffers() {
    std::vector<IapProduct*> running;
    for (const Offer offer : {Offer::BattlePass, Offer::Weekend, Offer::NewYear, Offer::Newbie, Offer::Merge}) {
        if (IapProduct* product = OfferOf(offer)) running.push_back(product);
    }
    return running;
}

IapProduct* GetNewbieProduct(ActivityType activityType) {
    IapProduct* product = ProductOfRow(activityType);
    // One purchase is enough to hide the gift, whatever limit its product row sets.
    if (!product || PlayerData::GetIapData().GetIapPurchaseCount(product->productName) >= 1) return nullptr;
    return product;
}

IapProduct* GetWeekendProduct(ActivityType activityType) { return ProductOfRow(activityType); }
IapProduct* GetNewYearProduct(ActivityType activityType) { return ProductOfRow(activityType); }
IapProduct* GetMonthlyGiftProduct(ActivityType activityType) { return ProductOfRow(activityType); }
IapProduct* GetBattlePassProduct() { return ProductOfRow(ActivityType::BattlePass); }
IapProduct* GetBattlePassDiscountProduct() { return IapMgr::GetProductByName("RerarArid_Reward"); }
IapProduct* GetMergeGiftProduct() { return ProductOfRow(ActivityType::MergeGift); }
IapProduct* GetMerge2GiftProduct() { return ProductOfRow(ActivityType::MergeGift2); }

IapProduct* GetCoinChallengeProduct() {
    const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::CoinChallenge));
    if (!row || row->Parameter.empty()) return nullptr;
    const std::vector<std::string> names = Strings::Split(row->Parameter, '|');
    const int tier = ActivityMgr::GetPiggyCoinChallengeOpenTier();
    // Tiers count from 1 and are clamped to the names given. With three names, tier 0 or 1 takes
    // the first, tier 2 the second, and tier 5 the third.
    const int index = std::max(std::min(tier, int(names.size())) - 1, 0);
    return IapMgr::GetProductByName(names[size_t(index)]);
}

ActivityType MergeGiftBoard() { return MergeU::FirstBoardSellingGift(true); }

bool CanShowMergeGift() { return MergeGiftBoard() != ActivityType::None; }

IapProduct* GetOpeningMergeGift() { return CanShowMergeGift() ? IapMgr::GetProductByName("MergeGift") : nullptr; }

// Ask CanShowMergeGift first: without a board the folder name would be looked up for None.
std::string GetMergeGiftCardPath() {
    return "Assets/Res/Prefabs_remote/UI/" + MergeU::GetMergeFolderName(MergeGiftBoard()) +
           "/CoinStoreCardItem_MergeGift";
}

}
