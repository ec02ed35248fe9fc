/*
 * Runs the newbie gifts' window, from opening to purchase or close. OnEnable checks the gifts and
 * picks the product of the one that is open; OnStart then fills the card with it and listens for a
 * successful payment, which closes the window. OnStart depends on the product OnEnable has set.
 */
#include "game/events/gifts/NewbieGiftWindows.h"

#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/CoinStoreCards.h"
#include "game/shop/CoinStoreU.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(NewbieGiftAlert, OPTIONAL(rewardEff), REQUIRED(closeBtn), REQUIRED(coinStoreCardItem), HANDLER(OnBuyClick));

namespace {

bool NewbieOpen(ActivityType type) { return PlayerData::GetActivityData().IsActivityOpening(type); }

}

void NewbieGiftAlert::Open() { UIMgr::Instance()->ShowAlert(kKey, {.openAnimation = 1, .showBlackBgType = kOwnMask}); }

// The first gift wins when both are open, the same preference the home button has.
ActivityType NewbieGiftAlert::activityType() const {
    if (NewbieOpen(ActivityType::NewbieGift1)) return ActivityType::NewbieGift1;
    if (NewbieOpen(ActivityType::NewbieGift2)) return ActivityType::NewbieGift2;
    return ActivityType::None;
}

void NewbieGiftAlert::OnEnable() {
    BaseAlert::OnEnable();
    if (rewardEff) rewardEff->SetActive(!DeviceU::IsLowDevice());
    ActivityMgr::CheckNewbieActivity(ActivityType::None);
    const ActivityType open = activityType();
    // Null when neither gift is open, so a product from an earlier enable is not kept.
    iapProduct = open == ActivityType::None ? nullptr : CoinStoreU::GetNewbieProduct(open);
    if (open == ActivityType::None) return;
    EventMgr::RuvEvent2("NewbieBenefits", "K1", "Show");
}

void NewbieGiftAlert::OnStart() {
    BaseAlert::OnStart();
    // Both gifts have closed since the window was asked for: it goes at once.
    if (activityType() == ActivityType::None) return OnClose({});
    if (iapProduct) coinStoreCardItem->InitUI(iapProduct, false);
    closeBtn->OnClick({this, &NewbieGiftAlert::OnCloseBtn});
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &NewbieGiftAlert::OnClose});
    // Set only once the observer is added; a window that closed early in OnStart leaves it false,
    // and OnDestroy then has nothing to remove.
    listening = true;
}

void NewbieGiftAlert::OnDestroy() {
    // The exchange clears the flag as it reads it, so the observer is removed at most once.
    if (std::exchange(listening, false))
        ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &NewbieGiftAlert::OnClose});
    BaseAlert::OnDestroy();
}

void NewbieGiftAlert::OnCloseBtn() {
    // Set before the base handler runs, so that it is already in place while the window closes.
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
}

void NewbieGiftAlert::OnClose(const Payload&) {
    EventMgr::RuvEvent2("NewbieBenefits", "K1", "Success_Popup");
    OnCloseBtn();
}

void NewbieGiftAlert::OnBuyClick() { EventMgr::RuvEvent2("NewbieBenefits", "K1", "Purchase_Popup"); }
