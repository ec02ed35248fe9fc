/*
 * Sells three store products, Cardpack_1 to Cardpack_3, and leads the buyer through what a sale
 * brought. Buy only starts a purchase; its result arrives through the CoinStore_PaySuccess
 * observer. OnPaySuccess then hides the window, locks clicks at home and chains the pack opening,
 * the reward flight and the deck notices. The chain ends in ShowAgainOrClose, which lifts the lock
 * and shows the window again or closes it. Separately, the window makes room for the ad banner or
 * hides it, and brings it back when destroyed.
 */
#include "game/events/card/CardGiftAlert.h"

#include "engine/core/Format.h"
#include "game/ads/ADMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/events/card/CardMgr.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(CardGiftAlert, REQUIRED(_adaptiveRoot), OPTIONAL(_staticRibbon), REQUIRED(_buyBtn1), REQUIRED(_buyBtn2),
       REQUIRED(_buyBtn3), FIELD(_priceTextArray), REQUIRED(_timeTxt), REQUIRED(_finishGo), REQUIRED(_closeBtn));

namespace {

constexpr ActivityType kGift = ActivityType::CardGift;

// Does nothing when the home scene or its UI is absent. Each lock needs a matching unlock, or home
// stays deaf to taps.
void LockHomeClicks(bool locked) {
    if (const Ref<MainScene> scene = MainScene::Instance(); scene && scene->mainSceneUI)
        scene->mainSceneUI->SetForbidClick(locked, 0);
}

}

void CardGiftAlert::OnStart() {
    BaseAlert::OnStart();
    if (_staticRibbon) _staticRibbon->SetActive(DeviceU::IsLowDevice());
    ActivityData& events = PlayerData::GetActivityData();
    const ActivityInfo info = events.GetActivityInfo(kGift);
    const bool running = TimeU::Now() < info.EndTime;
    _timeTxt->node->Parent()->SetActive(running);
    _finishGo->SetActive(!running);
    if (running) _timeTxt->SetEndTime(CardMgr::Instance()->GetCardGiftEndTime());
    // Opening the window by any route marks the first pop-up as used, so a player who came in by
    // the button is not shown it again.
    if (info.PopupTotalTimes == 0) {
        events.SetActivityTotalPopupTimes(kGift, 1);
        events.SaveData();
    }
    // Pointers to the three fields let one loop fill them. A product the store does not know stays
    // null: its label keeps the prefab's text and Buy refuses it.
    IapProduct** products[] = {&_product1, &_product2, &_product3};
    for (int i = 0; i < 3; ++i) {
        *products[i] = IapMgr::GetProductByName(Format("Cardpack_{0}", i + 1));
        if (*products[i] && size_t(i) < _priceTextArray.size())
            _priceTextArray[size_t(i)]->SetTextStr((*products[i])->GetLocalPriceStr());
    }
    if (ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner())
        ADMgr::Instance()->AddBannerShowCallback({this, &CardGiftAlert::OnBannerShown});
}

void CardGiftAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &CardGiftAlert::OnCloseBtn});
    _buyBtn1->OnClick({this, [this] { Buy(1); }});
    _buyBtn2->OnClick({this, [this] { Buy(2); }});
    _buyBtn3->OnClick({this, [this] { Buy(3); }});
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &CardGiftAlert::OnPaySuccess});
    // Runs at every enable, including when the window comes back after a purchase. Repeating it is
    // harmless, because a window already raised measures a gap of 160 and is not moved again.
    PlaceForBanner();
}

void CardGiftAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &CardGiftAlert::OnCloseBtn});
    // Clears each button outright, because the lambdas added in OnEnable have no name by which to
    // remove them.
    for (const Ref<ButtonEx>& button : {_buyBtn1, _buyBtn2, _buyBtn3}) button->onClick.Clear();
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &CardGiftAlert::OnPaySuccess});
    BaseAlert::OnDisable();
}

void CardGiftAlert::OnDestroy() {
    if (ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner()) {
        ADMgr::Instance()->RemoveBannerShowCallback({this, &CardGiftAlert::OnBannerShown});
        ADMgr::Instance()->ShowBannerView();
    }
    BaseAlert::OnDestroy();
}

void CardGiftAlert::PlaceForBanner() {
    _isShowBanner = ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner();
    const float h = float(ScreenU::ds_height());
    // Screens up to 2199 high have no room for both, so the banner gives way to the window.
    if (h <= 2199) {
        _isShowBanner = false;
        HideBannerIfNeeded();
    }
    if (!_isShowBanner) return;
    // The distance from the window's lower edge to the bottom of the screen, for a root anchored
    // at the centre. At height 2400 with a root 2200 tall at y 0 it is 1200 - 1100 = 100, so the
    // root moves up by 60 to leave 160 for the banner.
    const float gap = h * 0.5f - (_adaptiveRoot->Size().y * 0.5f - _adaptiveRoot->AnchoredPosition().y);
    if (gap < 160) _adaptiveRoot->SetAnchoredPosition(_adaptiveRoot->AnchoredPosition() + Vec2(0, 160 - gap));
}

// A banner may finish loading while the window is open, so the choice made in PlaceForBanner is
// applied again.
void CardGiftAlert::OnBannerShown(bool) { HideBannerIfNeeded(); }

void CardGiftAlert::HideBannerIfNeeded() {
    if (!_isShowBanner && ADMgr::Instance() && ADMgr::Instance()->isBannerShowed()) ADMgr::Instance()->HideBannerView();
}

// Every bundle is sold through the store; what it brings arrives with the sale.
void CardGiftAlert::Buy(int index) {
    IapProduct* product = index == 1 ? _product1 : index == 2 ? _product2 : _product3;
    if (!product) return DebugEx::LogError(Format("CardGift：IapProduct-Cardpack_{0}获取为空！", index));
    // The album may have stopped being available while the window was open; no purchase is started
    // then.
    if (!CardMgr::Instance()->CanShowCardMain()) return;
    EventMgr::RuvEvent2("CardPackBuyClick", std::to_string(index), "");
    IapMgr::PurchaseProduct(product);
}

void CardGiftAlert::OnPaySuccess(const Payload& payload) {
    const IapProduct* bought = payload.Get<IapProduct*>(0);
    // The observer hears of every paid product, so sales that are not card packs are ignored.
    if (!bought || !bought->productName.starts_with("Cardpack_")) return;
    const IapProductConfig& config = bought->productConfig;
    if (const Ref<Node> backdrop = UIMgr::Instance()->PeekCurrentBlackBg()) backdrop->SetActive(false);
    (rootObj ? rootObj : node)->SetActive(false);
    // Held through the whole chain and lifted only in ShowAgainOrClose, so every path through the
    // chain has to reach that method.
    LockHomeClicks(true);
    // The first four reward sets fly to the bars; the fifth holds the packs and is shown by
    // opening them.
    RewardFlyConfigSet flights;
    flights.Add(config.rewardConfigSet1);
    flights.Add(config.rewardConfigSet2);
    flights.Merge(config.rewardConfigSet3);
    flights.Add(config.rewardConfigSet4);
    const RewardConfigSet packs = RewardConfigSet::ParseStr(config.rewardCfgStr5);
    const Callback<> next = {this, &CardGiftAlert::ShowAgainOrClose};
    // The packs and rewards were granted with the sale: this only shows them.
    CardMgr::Instance()->ShowOpenCardPackAlert(packs, 1, Unowned([flights, next] {
                                                   RewardU::PushFlyReward(
                                                       flights, Unowned([next] {
                                                           PlayerData::SaveCoinAndItem();
                                                           CardMgr::Instance()->CheckCompleteDeckNotify(next);
                                                       }));
                                               }),
                                               false);
}

void CardGiftAlert::ShowAgainOrClose() {
    LockHomeClicks(false);
    // The packs just opened may have completed the collection, which ends the offer, so the window
    // returns only if the offer could still open.
    if (!CardMgr::Instance()->IsCardGiftCanOpen()) return OnCloseBtn();
    if (const Ref<Node> backdrop = UIMgr::Instance()->PeekCurrentBlackBg()) backdrop->SetActive(true);
    (rootObj ? rootObj : node)->SetActive(true);
}

void CardGiftAlert::OnCloseBtn() {
    if (IsClosed()) return;
    // Only a window opened by the pop-up queue asks for the queue to continue; one opened from the
    // button does not. The closed check above keeps a second tap from repeating this.
    if (_isAutoPop) isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
}
