/*
 * Takes a gift window from choosing its pack to the flight of what was bought. OnEnable sets
 * iapProduct, and OnStart relies on it to fill the card or to close the window at once.
 * OnPaySuccess reports the sale, closes the window and starts the flight, whose end callback saves
 * and runs the series' reopen step. That callback runs after the window has closed, so it uses
 * nothing of the window.
 */
#include "game/events/gifts/GiftCardAlert.h"

#include "engine/core/Format.h"
#include "game/config/RewardConfig.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/events/gifts/GiftBanner.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/DataMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/shop/CoinStoreCards.h"
#include "game/shop/IapMgr.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(GiftCardAlert, OPTIONAL(roleRoot), REQUIRED(closeBtn), REQUIRED(coinStoreCardItem), HANDLER(OnBuyClick),
       HANDLER(OnCloseBtn));

void GiftCardAlert::OnEnable() {
    BaseAlert::OnEnable();
    const std::string role = RoleToShow();
    if (!role.empty() && roleRoot && ResU::Exists(role)) {
        const Ref<GiftCardAlert> self(this);
        ResU::Instantiate(role, roleRoot, {this, [self](const std::string& path, Ref<Node> made) {
                                               // A failed load has its path unloaded here; after a
                                               // successful one the path is handed to the window.
                                               if (!made) return ResU::UnloadAsset(path);
                                               if (self) {
                                                   self->AddNeedUnloadPath(path);
                                                   self->OnRoleShown(made);
                                               }
                                           }});
    }
    const ActivityType running = CheckAndGetRunning();
    // Both the series' check and the saved activity state must agree that the tier is open;
    // otherwise the product is null, which OnStart takes as nothing to sell.
    iapProduct = running != ActivityType::None && PlayerData::GetActivityData().IsActivityOpening(running)
                     ? ProductOf(running)
                     : nullptr;
}

void GiftCardAlert::OnStart() {
    BaseAlert::OnStart();
    // Nothing on sale any more (the series ended while the window came up): it gives way at once.
    if (!iapProduct) return OnCloseBtn();
    coinStoreCardItem->InitUI(iapProduct, false);
    coinStoreCardItem->buyClickCallback = {this, [this](const std::string&) { OnBuyClick(); }};
    closeBtn->SetOnClick({this, &GiftCardAlert::OnCloseBtn});
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &GiftCardAlert::OnPaySuccess});
    // Set only once the handlers are in place, so a window that closed early for want of a product
    // has nothing to undo in OnDestroy.
    listening = true;
    if (isFromAutoPopupQueue) Send("K1", Where());
}

void GiftCardAlert::OnDestroy() {
    if (std::exchange(listening, false)) {
        closeBtn->SetOnClick({});
        ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &GiftCardAlert::OnPaySuccess});
    }
    BaseAlert::OnDestroy();
}

void GiftCardAlert::OnCloseBtn() {
    // Set before the base closes the window. OnPaySuccess calls the base directly and skips this,
    // because its reopen step decides what comes next.
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
}

void GiftCardAlert::OnBuyClick() {
    if (coinStoreCardItem && coinStoreCardItem->IsInStore()) return;
    Send("K3", Where());
}

std::string GiftCardAlert::Where() const {
    // The first tier opened from home gives "Home_1", a later one from the pop-up queue "Popup_2".
    // No running tier also gives 2, but Send drops that event.
    const int n = CheckAndGetRunning() == FirstTier() ? 1 : 2;
    return Format(isFromAutoPopupQueue ? "Popup_{0}" : "Home_{0}", n);
}

void GiftCardAlert::Send(std::string_view key, std::string_view value) const {
    if (CheckAndGetRunning() == ActivityType::None) return;
    EventMgr::RuvEvent(EventName(), key, value);
}

void GiftCardAlert::OnPaySuccess(const Payload& payload) {
    const std::optional<IapProduct*> bought = payload.Get<std::optional<IapProduct*>>(0);
    if (!bought || !*bought || !(*bought)->productName.starts_with(ProductPrefix())) return;
    Send("K4", Where());
    const Ref<MainScene> home = MainScene::Instance();
    if (home) {
        home->ShowMainUI(true, false);
        // Clicks on the home screen stay blocked until the flight's end callback lifts this, so
        // the two calls must stay paired.
        if (home->mainSceneUI) home->mainSceneUI->SetForbidClick(true, 0);
    }
    const RewardFlyConfigSet flights = GiftBannerU::PackFlights((*bought)->productConfig);
    // Fetched while the window still exists, since ReopenStep is virtual; the plain function
    // pointer it returns can be kept safely past the close.
    const Step reopen = ReopenStep();
    BaseAlert::OnCloseBtn();
    RewardU::FlyReward(flights, Unowned([reopen] {
                           if (const Ref<MainScene> scene = MainScene::Instance(); scene && scene->mainSceneUI)
                               scene->mainSceneUI->SetForbidClick(false, 0);
                           // The saves come before the notice and the reopening, so that both
                           // follow a stored purchase.
                           PlayerData::SaveCoinAndItem();
                           DataMgr::SaveData_ToServer();
                           ObserverMgr::notifyObserver("Iap_PurchaseRewardFlyEnd");
                           reopen();
                       }),
                       SingleRewardType::Normal);
}
