// What follows a sold battle-pass product: the pass's own grant, recorded in the frame of the sale.
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"

namespace {
constexpr int kFromLastChance = 5;
}

bool BattlePassShop::OnSold(IapProduct& product) {
    if (product.productType != IapProductType::BattlePass) return false;
    const IapProduct* discount = CoinStoreU::GetBattlePassDiscountProduct();
    if (discount && discount->productName == product.productName) {
        ActivityMgr::BuyBattlePassActivityDiscountSale();
        return false;
    }
    if (IapMgr::battlePassState == kFromLastChance) {
        ActivityMgr::BuyBattlePassLastOriginSale();
        return false;
    }
    ActivityMgr::BuyBattlePassActivitySale();
    return false;
}
