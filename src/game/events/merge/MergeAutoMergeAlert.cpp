/*
 * Offers a board's automatic merge by one of three ways, each of which ends in
 * ApplyActivatedAndClose. FreeConsumed decides between the free button and the paid ones, then
 * PaidWaysOpen and a loaded advert decide which paid buttons stand. The buttons only show the
 * state at the last refresh, so the handlers check their own conditions again at the click. An
 * advert that arrives while the window is enabled triggers a new refresh.
 */
#include "game/events/merge/MergeAutoMergeAlert.h"

#include "engine/input/Input.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(MergeAutoMergeAlert, REQUIRED(freeBtn), REQUIRED(adBtn), REQUIRED(grayAdBtn), REQUIRED(buyBtn),
       REQUIRED(handTrans), HANDLER(OnClickFreeBtn), HANDLER(OnClickAdBtn), HANDLER(OnClickGrayAdBtn),
       HANDLER(OnClickBuyBtn));

namespace {

// A missing manager counts as no advert, so callers need no null check of their own.
bool AdvertReady() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    return ads && ads->IsRewardAdLoaded();
}

}

void MergeAutoMergeAlert::OnEnable() {
    BaseAlert::OnEnable();
    // The grey button has to give way once an advert loads; OnDisable removes the same object and
    // method pair.
    if (const Ref<ADMgr> ads = ADMgr::Instance())
        ads->AddVidioAdLoadDele({this, &MergeAutoMergeAlert::RefreshBtnsVisible});
}

void MergeAutoMergeAlert::OnDisable() {
    if (const Ref<ADMgr> ads = ADMgr::Instance())
        ads->RemoveVidioAdLoadDele({this, &MergeAutoMergeAlert::RefreshBtnsVisible});
    BaseAlert::OnDisable();
}

void MergeAutoMergeAlert::OnUpdate() {
    // Any press puts the hand away, wherever it lands.
    if (Input::PointerPressed()) handTrans->SetActive(false);
}

void MergeAutoMergeAlert::Begin() {
    RefreshBtnsVisible();
    // The hand points once on a device: at the free button while it is offered, else at the coins.
    const std::string key(HandShownKey());
    if (PrefsU::GetInt(key, 0) != 0) return handTrans->SetActive(false);
    // Marked before the delay runs, so a window closed within that 0.1 s still uses up the one
    // showing.
    PrefsU::SetInt(key, 1);
    const bool free = !FreeConsumed();
    handTrans->SetActive(false);
    // The button is chosen now, but its position is read when the call runs, so the hand goes
    // where the button stands by then.
    DelayedCall(0.1f, {this, [this, free] {
                           handTrans->SetActive(true);
                           handTrans->SetPosition((free ? freeBtn : buyBtn)->Position());
                       }});
}

bool MergeAutoMergeAlert::PaidWaysOpen() const { return MergeU::SalesOpen(Board()); }

void MergeAutoMergeAlert::RefreshBtnsVisible() {
    // The advert manager calls this too, so the window may already be gone.
    if (IsDestroyed()) return;
    const bool free = !FreeConsumed();
    // The free way hides the paid ones. With it used, sales open and no advert loaded, the grey
    // and coin buttons show; with sales closed, none does.
    const bool paid = !free && PaidWaysOpen();
    const bool loaded = AdvertReady();
    freeBtn->SetActive(free);
    adBtn->SetActive(paid && loaded);
    grayAdBtn->SetActive(paid && !loaded);
    buyBtn->SetActive(paid);
}

void MergeAutoMergeAlert::OnClickFreeBtn() {
    if (FreeConsumed()) return;
    // Consumed before the activation, so a second tap stops at the check above. An ended run does
    // not refuse this way.
    ConsumeFree();
    ApplyActivatedAndClose("Free");
}

// A window left open as the run ends refuses its paid ways, and says why.
void MergeAutoMergeAlert::OnClickAdBtn() {
    if (!PaidWaysOpen()) return MergeU::ShowBoardTip("2018266");
    if (!AdvertReady()) return;
    // The fade takes 0.2 s, in which the advert can be lost, hence the second check inside the
    // callback.
    ADMgr::FadeMusicThenShow(*this, 0.2f, {this, [this] {
                                               // Gone, or another advert in front: nothing is watched, and the music
                                               // comes back.
                                               if (!AdvertReady() || ADMgr::Instance()->IsAnotherAdvertInFront())
                                                   return AudioMgr::FadeInMusic(0);
                                               AudioMgr::StopAllSound();
                                               // The music comes back whatever became of the window; the activation is
                                               // the window's, which stays until the advert has answered.
                                               const AdvertAnswer ended{*this,
                                                                        Unowned([](bool) { AudioMgr::FadeInMusic(0); }),
                                                                        {this, &MergeAutoMergeAlert::OnRewardVideoEnd}};
                                               if (!ADMgr::Instance()->ShowVideoAd(ended, -1)) AudioMgr::FadeInMusic(0);
                                           }});
}

void MergeAutoMergeAlert::OnRewardVideoEnd(bool isSuccess) {
    // A failed or unfinished advert changes nothing and leaves the window open for another try.
    if (!IsDestroyed() && isSuccess) ApplyActivatedAndClose("AD");
}

void MergeAutoMergeAlert::OnClickGrayAdBtn() {
    if (DeviceU::IsNoInternet()) return MergeU::ShowBoardTip("2015003");
    // An advert that loaded after the last refresh gets no message.
    if (!AdvertReady()) MergeU::ShowBoardTip("2015002");
}

// The coins are spent in the same save as the activation.
void MergeAutoMergeAlert::OnClickBuyBtn() {
    if (!PaidWaysOpen()) return MergeU::ShowBoardTip("2018266");
    // With 499 coins the store opens and nothing is bought; with 500 the purchase goes through and
    // leaves 0. After the store the player has to press again.
    if (PlayerData::GoldCoin() < kAutoMergeGoldCost) {
        const ResQueuePtr queue = ResQueueU::GetQueue();
        CoinStoreAlert::PreLoad(*queue);
        UIMgr::Instance()->ShowAlert(CoinStoreAlert::kKey, {.openAnimation = 0, .showBlackBgType = 1, .queue = queue});
        return;
    }
    PlayerData::SetGoldCoin(PlayerData::GoldCoin() - kAutoMergeGoldCost);
    // Sent after the balance is set, so that observers read the new amount.
    ObserverMgr::notifyObserver("Coin_ShowChange");
    ApplyActivatedAndClose("Coin");
}

void MergeAutoMergeAlert::ApplyActivatedAndClose(std::string_view activateWay) {
    EventMgr::RuvEvent2(std::string(EventName()), "AutoActivate", activateWay);
    // The board is told while the window still stands; closing comes last.
    OnActivated();
    OnCloseBtn();
}
