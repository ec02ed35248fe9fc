#include "lab/Gallery.h"

#include "game/core/ObserverMgr.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/shop/IapMgr.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

void LaunchToShopTab(Driver& driver) {
    driver.LaunchToHome(25);
    driver.Tap("ShopTab/Hit");
    driver.Wait(1);
}

}

// The shop tab's short list: bundles, then coin packs, then the card for more.
SCREEN(CoinShop) { LaunchToShopTab(driver); }

// Every offer, after "More offers".
SCREEN(CoinShopFull) {
    LaunchToShopTab(driver);
    // The card for more stands below the fold of a tall short list; this is what its button sends.
    ObserverMgr::notifyObserver("CoinStore_MoreOffer");
    driver.Wait(1);
}

// The pop-up form, as the lives shop opens it when coins run short.
SCREEN(CoinShopPopup) {
    LaunchToShopTab(driver);
    driver.Tap("HomeTab/Hit");
    const ResQueuePtr queue = ResQueueU::GetQueue();
    CoinStoreAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert<CoinStoreAlert>(CoinStoreAlert::kKey,
                                                 Unowned([](Ref<CoinStoreAlert> shop) { shop->SetCoinLink(true); }),
                                                 {.openAnimation = 0, .queue = queue});
    driver.WaitForWindow("CoinStoreAlert");
    driver.Wait(1);
}

// After a purchase, before the coins fly.
SCREEN(PayResultAlert) {
    LaunchToShopTab(driver);
    IapMgr::Iap_PurchaseSuccess(*IapMgr::GetProductByName("Coin_3"));
    driver.WaitForWindow("PayResultAlert");
    driver.Wait(0.5f);
}
