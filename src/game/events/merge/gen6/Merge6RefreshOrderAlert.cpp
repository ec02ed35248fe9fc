#include "game/events/merge/gen6/Merge6RefreshOrderAlert.h"

#include "game/ads/ADMgr.h"
#include "game/core/AlertName.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Merge6RefreshOrderAlert, REQUIRED(_getPaoView), OPTIONAL(_txtPaoViewTitle), REQUIRED(_txtPaoInfo),
       REQUIRED(_coinBuyBtn), REQUIRED(_lackCoinBuyBtn), REQUIRED(_adBtn), REQUIRED(_closeBtn));

namespace {

bool RewardAdvertLoaded() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    return ads && ads->IsRewardAdLoaded();
}

}

void Merge6RefreshOrderAlert::Open(Ref<Merge6View> board, int slotIndex, int goldCost) {
    UIMgr::Instance()->ShowAlert<Merge6RefreshOrderAlert>(
        AlertName::Alert_Merge6RefreshOrderAlert(),
        {board,
         [board, slotIndex, goldCost](Ref<Merge6RefreshOrderAlert> window) {
             if (window) window->Init(board, slotIndex, goldCost);
         }},
        {.openAnimation = 1, .showBlackBgType = 1});
}

void Merge6RefreshOrderAlert::Init(Ref<Merge6View> merge6View, int slotIndex, int goldCost) {
    _merge6View = std::move(merge6View);
    _slotIndex = slotIndex;
    _goldCost = goldCost;
    _getPaoView->SetActive(true);
    _txtPaoInfo->SetTextStr(NumberU::GetHumenReadStr(goldCost));
    RefreshCoinBuyButtonsVisibility();
    RefreshAdButtonInteractable();
}

void Merge6RefreshOrderAlert::RefreshCoinBuyButtonsVisibility() {
    const bool enough = PlayerData::GoldCoin() >= _goldCost;
    _coinBuyBtn->node->SetActive(enough);
    _lackCoinBuyBtn->node->SetActive(!enough);
}

void Merge6RefreshOrderAlert::RefreshAdButtonInteractable() {
    if (!IsDestroyed()) _adBtn->SetInteractable(RewardAdvertLoaded());
}

// The window's own enable and disable: its buttons and the advert's notice live only while it shows.
void Merge6RefreshOrderAlert::OnEnable() {
    BaseAlert::OnEnable();
    _coinBuyBtn->SetOnClick({this, &Merge6RefreshOrderAlert::OnClickCoinBuy});
    _lackCoinBuyBtn->SetOnClick({this, &Merge6RefreshOrderAlert::OnClickLackCoin});
    _adBtn->SetOnClick({this, &Merge6RefreshOrderAlert::OnClickAdBtn});
    if (const Ref<ADMgr> ads = ADMgr::Instance())
        ads->AddVidioAdLoadDele({this, &Merge6RefreshOrderAlert::RefreshAdButtonInteractable});
}

void Merge6RefreshOrderAlert::OnDisable() {
    StopAllRoutines();
    if (const Ref<ADMgr> ads = ADMgr::Instance())
        ads->RemoveVidioAdLoadDele({this, &Merge6RefreshOrderAlert::RefreshAdButtonInteractable});
    for (const Ref<ButtonEx>& button : {_coinBuyBtn, _lackCoinBuyBtn, _adBtn, _closeBtn}) button->SetOnClick({});
    BaseAlert::OnDisable();
}

// The coins are taken in the save that refreshes the order; a refresh that fails gives them back and the window
// stays.
void Merge6RefreshOrderAlert::OnClickCoinBuy() {
    if (!_merge6View || _merge6View->IsDestroyed()) return;
    if (!MergeU::SalesOpen(ActivityType::Merge6)) return MergeU::ShowBoardTip("2018266");
    if (_merge6View->PayForOrderRefresh(_slotIndex, MergeOrder::RefreshPayMode::Gold)) OnCloseBtn();
}

void Merge6RefreshOrderAlert::OnClickLackCoin() {
    MergeWindowView::ShopForCoinsAndBack(false, AlertName::Alert_Merge6View(), &Merge6View::PreLoad, 0);
}

// A window left open as the run ends refuses its advert too; one watched before the end still pays its refresh.
void Merge6RefreshOrderAlert::OnClickAdBtn() {
    if (!MergeU::SalesOpen(ActivityType::Merge6)) return MergeU::ShowBoardTip("2018266");
    if (!RewardAdvertLoaded()) return;
    ADMgr::FadeMusicThenShow(*this, 0.2f, {this, [this] {
                                               EventMgr::RuvEvent2("MergeOrder", "AdsClick");
                                               // Another advert in front: nothing is watched, the order stays, and the
                                               // music comes back.
                                               const Ref<ADMgr> ads = ADMgr::Instance();
                                               if (!ads || ads->IsAnotherAdvertInFront())
                                                   return AudioMgr::FadeInMusic(0);
                                               AudioMgr::StopAllSound();
                                               // The refresh is the board's: it is paid though this window went while
                                               // the advert played. The window waits for the answer, so that no coin
                                               // tap in the moment after the advert's screen pays for it again.
                                               const Ref<Merge6RefreshOrderAlert> self(this);
                                               const Ref<Merge6View> board = _merge6View;
                                               const int slot = _slotIndex;
                                               const auto ended = Unowned([self, board, slot](bool isSuccess) {
                                                   if (self && !self->IsDestroyed())
                                                       return self->OnRewardVideoEnd(isSuccess);
                                                   PayRefreshByAdvert(board, slot, isSuccess);
                                               });
                                               if (!ads->ShowVideoAd({*this, ended}, -1)) AudioMgr::FadeInMusic(0);
                                           }});
}

void Merge6RefreshOrderAlert::OnRewardVideoEnd(bool isSuccess) {
    const Ref<Merge6View> board = _merge6View;
    const int slot = _slotIndex;
    OnCloseBtn();
    PayRefreshByAdvert(board, slot, isSuccess);
}

void Merge6RefreshOrderAlert::PayRefreshByAdvert(const Ref<Merge6View>& board, int slot, bool isSuccess) {
    if (isSuccess && board && !board->IsDestroyed() && board->PayForOrderRefresh(slot, MergeOrder::RefreshPayMode::Ad))
        EventMgr::RuvEvent2("MergeOrder", "AdsReward");
    AudioMgr::FadeInMusic(0);
}
