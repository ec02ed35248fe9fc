#include "game/shop/CoinStoreU.h"

#include "game/config/HomeTables.h"
#include "game/core/ScreenU.h"
#include "game/events/ActivityType.h"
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

}

namespace CoinStoreU {

bool IsPurchasable(const IapProduct* product) {
    if (!product) return false;
    const int limit = product->productConfig.countLimit;
    return limit < 1 || PlayerData::GetIapData().GetIapPurchaseCount(product->productName) < limit;
}

std::vector<IapProduct*> GetDefaultShowProduct(bool showGoldShop) {
    const size_t per = ScreenU::ds_heightAfterDebug() > CoinStoreConfig::kCoinStoreDefaultHeight ? 2 : 1;
    std::vector<IapProduct*> shown;
    // The event offers join this list with their events.
    TakePurchasable(kBundles, showGoldShop ? 1 : per, shown);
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
    std::vector<std::string_view> bundles(std::begin(kBundles), std::end(kBundles));
    if (PlayerData::GetIapData().totalPurchaseAmount >= 0.001f) std::ranges::reverse(bundles);
    std::vector<IapProduct*> shown;
    TakePurchasable(bundles, kMostInFullList, shown);
    TakePurchasable(kCoinPacks, kMostInFullList, shown);
    return shown;
}

}
