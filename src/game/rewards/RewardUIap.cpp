// The grant of a bought pack.
#include "engine/core/Format.h"
#include "game/ads/ADMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/gifts/EndedRunSales.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"

namespace {

// Answers whether this pack switched adverts off.
bool GrantAdvertRemoval(const IapProduct& product) {
    if (PlayerData::HasRemoveAds() || !product.isRemoveAds) return false;
    PlayerData::SetHasRemoveAds(true);
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->RemoveAds();
    ObserverMgr::notifyObserver("Iap_PurchaseRemoveAds");
    const IapProduct* offer = CoinStoreU::GetRemoveAdsProduct();
    if (offer && offer->productId == product.productId)
        EventMgr::RuvEvent2("NoAds", "K3", EnumName(RewardU::RemoveAdsByOpenType));
    return true;
}

// The event offer that the pack belongs to counts it as bought: a merge board's pack or pass on the board that sold it,
// a gift offer's pack on the run it was sold in: while that run goes on, or, once it has ended with nothing opened
// since, on the series' memory of it that the next run starts from; a run opened since counts nothing of it.
void MarkSaleOfFamily(const IapProduct& product, const SaleFor& sale) {
    switch (product.productType) {
    case IapProductType::Benefit:
        EventMgr::RuvEvent2("NewbieBenefits", "K1", "Success_Popup");
        if (IapMgr::SaleMarksOffer(sale, ActivityMgr::newbieType)) ActivityMgr::BuyCurNewBieActivitySale();
        break;
    case IapProductType::EventPack:
        if (IapMgr::SaleMarksOffer(sale, ActivityMgr::weekendType))
            ActivityMgr::BuyCurWeekendActivitySale();
        else if (IapMgr::SaleRunEnded(sale))
            EndedRunSales::WeekendTierBought(sale.event);
        break;
    case IapProductType::NewYearGift:
        if (IapMgr::SaleMarksOffer(sale, ActivityMgr::newYearType))
            ActivityMgr::BuyCurNewYearActivitySale();
        else if (IapMgr::SaleRunEnded(sale))
            EndedRunSales::SeriesPeriodBought(HolidayGiftPeriodOwner::NewYear);
        break;
    case IapProductType::MergePass: {
        const ActivityType merge = MergeU::PassBoardOfSale(sale.event);
        if (merge == ActivityType::Merge6) EventMgr::RuvEvent2("MergeOrderBP", "Purchase_Success", "");
        if (merge == ActivityType::Merge5) EventMgr::RuvEvent2("MergeDigBP", "Purchase_Success", "");
        MergeU::UnlockMergePass(merge);
        break;
    }
    case IapProductType::MergeGift2: MergeU::RecordMergeGiftPurchase(sale.event); break;
    default: break;
    }
}

}

namespace RewardU {

void PickIapProduct(const IapProduct& product) { PickIapProduct(product, SaleFor{}); }

void PickIapProduct(const IapProduct& product, const SaleFor& sale) {
    const IapProductConfig& config = product.productConfig;
    if (product.productName == "MergeGift") MergeU::ReportMergeGiftBuySuccess(sale.event);
    MarkSaleOfFamily(product, sale);
    const bool removedAdverts = GrantAdvertRemoval(product);
    IapData& record = PlayerData::GetIapData();
    if (record.totalPurchaseAmount <= 0)
        EventMgr::RuvEvent2("FirstPay", "K1", Format("{0}_{1}", product.productName, PlayerData::MaxUnlockLevelId()));
    record.UpdateIapData(product.productName, product.GetPriceUSD());
    if (product.productType == IapProductType::MergeEndlessGift ||
        product.productType == IapProductType::PiggyOrCoinChallenge)
        return;
    if (const RewardConfig* coins = config.GetCoinRewardConfig()) {
        PickReward(*coins);
        EventMgr::RuvEvent2("Coin_Acquire", "K4", Format("{0}_{1}", product.productName, coins->rewardCount));
    }
    PickReward(config.rewardConfigSet2);
    PickReward(config.rewardConfigSet3);
    ObserverMgr::notifyObserver("Item_Change");
    if (product.productType == IapProductType::BattlePass && GameMgr::isInLevelScene) {
        // Kept for the pass, which grants it when the level is over.
        PlayerData::GetActivityData().SaveRewards(ActivityType::BattlePass,
                                                  config.rewardCfgStr5 + (removedAdverts ? "|34_0_0" : ""));
    } else if (product.productType == IapProductType::CardGift) {
        if (const std::optional<RewardConfigSet> cards = config.GetRewardConfigSet5(); cards && cards->Count() > 0)
            PickReward(*cards);
        else
            DebugEx::LogError("IapProduct-rewardCfgStr5奖励解析错误! productName:" + product.productName);
    } else {
        PickReward(config.rewardConfigSet5);
    }
    if (!config.rewardConfigSet4.rewardConfigList.empty()) PickReward(config.rewardConfigSet4.rewardConfigList.front());
}

}
