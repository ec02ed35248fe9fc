#include "game/events/merge/gen3/Merge3AutoMergeAlert.h"

#include "engine/input/Input.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/gen3/Merge3View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Merge3AutoMergeAlert, REQUIRED(freeBtn), REQUIRED(adBtn), REQUIRED(grayAdBtn), REQUIRED(buyBtn),
       REQUIRED(handTrans), HANDLER(OnClickFreeBtn), HANDLER(OnClickAdBtn), HANDLER(OnClickGrayAdBtn),
       HANDLER(OnClickBuyBtn));

namespace {

void AutoTip(std::string_view id) {
    if (const Ref<UIMgr> ui = UIMgr::Instance()) ui->ShowTip(LanguageMgr::GetText(std::string(id)), 0, 250);
}

bool AdvertReady() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    return ads && ads->IsRewardAdLoaded();
}

}

void Merge3AutoMergeAlert::OnEnable() {
    BaseAlert::OnEnable();
    if (const Ref<ADMgr> ads = ADMgr::Instance())
        ads->AddVidioAdLoadDele({this, &Merge3AutoMergeAlert::RefreshBtnsVisible});
}

void Merge3AutoMergeAlert::OnDisable() {
    if (const Ref<ADMgr> ads = ADMgr::Instance())
        ads->RemoveVidioAdLoadDele({this, &Merge3AutoMergeAlert::RefreshBtnsVisible});
    BaseAlert::OnDisable();
}

void Merge3AutoMergeAlert::OnUpdate() {
    if (Input::PointerPressed()) handTrans->SetActive(false);
}

void Merge3AutoMergeAlert::Init(Ref<Merge3View> board) {
    merge3View = std::move(board);
    RefreshBtnsVisible();
    // The hand points once on a device: at the free button while it is offered, else at the coins.
    if (PrefsU::GetInt(kPrefKeyAutoMergeHandShown, 0) != 0) return handTrans->SetActive(false);
    PrefsU::SetInt(kPrefKeyAutoMergeHandShown, 1);
    const bool free = !PlayerData::GetActivityData().IsMerge3AutoFreeConsumed;
    handTrans->SetActive(false);
    DelayedCall(0.1f, {this, [this, free] {
                           handTrans->SetActive(true);
                           handTrans->SetPosition((free ? freeBtn : buyBtn)->Position());
                       }});
}

void Merge3AutoMergeAlert::RefreshBtnsVisible() {
    if (IsDestroyed()) return;
    const bool free = !PlayerData::GetActivityData().IsMerge3AutoFreeConsumed;
    const bool loaded = AdvertReady();
    freeBtn->SetActive(free);
    adBtn->SetActive(!free && loaded);
    grayAdBtn->SetActive(!free && !loaded);
    buyBtn->SetActive(!free);
}

void Merge3AutoMergeAlert::OnClickFreeBtn() {
    ActivityData& data = PlayerData::GetActivityData();
    if (data.IsMerge3AutoFreeConsumed) return;
    data.IsMerge3AutoFreeConsumed = true;
    data.SaveData();
    ApplyActivatedAndClose("Free");
}

void Merge3AutoMergeAlert::OnClickAdBtn() {
    if (!AdvertReady()) return;
    AudioMgr::FadeOutMusic(0);
    DelayedCall(0.2f, {this, [this] {
                           if (!AdvertReady()) return AudioMgr::FadeInMusic(0);
                           AudioMgr::StopAllSound();
                           ADMgr::Instance()->ShowVideoAd({this, &Merge3AutoMergeAlert::OnRewardVideoEnd}, -1);
                       }});
}

void Merge3AutoMergeAlert::OnRewardVideoEnd(bool isSuccess) {
    AudioMgr::FadeInMusic(0);
    if (!IsDestroyed() && isSuccess) ApplyActivatedAndClose("AD");
}

void Merge3AutoMergeAlert::OnClickGrayAdBtn() {
    if (DeviceU::IsNoInternet()) return AutoTip("2015003");
    if (!AdvertReady()) AutoTip("2015002");
}

// The coins are spent in the same save as the activation.
void Merge3AutoMergeAlert::OnClickBuyBtn() {
    if (PlayerData::GoldCoin() < kAutoMergeGoldCost) {
        UIMgr::Instance()->ShowAlert(CoinStoreAlert::kKey, {.openAnimation = 0, .showBlackBgType = 1});
        return;
    }
    PlayerData::SetGoldCoin(PlayerData::GoldCoin() - kAutoMergeGoldCost);
    ObserverMgr::notifyObserver("Coin_ShowChange");
    ApplyActivatedAndClose("Coin");
}

void Merge3AutoMergeAlert::ApplyActivatedAndClose(std::string_view activateWay) {
    EventMgr::RuvEvent2("DadarEvod", "AutoActivate", activateWay);
    if (merge3View) merge3View->OnAutoMergeActivated();
    OnCloseBtn();
}
