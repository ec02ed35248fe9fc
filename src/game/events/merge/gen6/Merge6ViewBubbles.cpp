// The order board's bubbles and adverts: where a bubble's tip stands and what follows a bubble's end (the tip itself
// is the boards' shared window's); the advert button that gives two energy a watch, up to the day's cap, with its
// reminder popping up now and then.
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeBoardWindowImpl.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen6/Merge6Energy.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/player/PlayerData.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr float kFirstAdTip = 0.8f;
constexpr float kNextAdTip = 24;

bool AdvertLoaded() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    return ads && ads->IsRewardAdLoaded();
}

bool EnergyAdvertsLeft() {
    const AdsVo* placement = ADMgr::mergeAdVo();
    return placement && MergeOrder::CanWatchAdvertForEnergy(placement->Caps) && MergeU::SalesOpen(ActivityType::Merge6);
}

}

// --- A bubble's tip: the shared window's, placed and followed as this board does. ---

const Merge6ItemVo* Merge6View::ItemRow(int id) { return Merge6ItemCFG::getVo(id); }

void Merge6View::EndBubble(int grid) {
    if (board && grid >= 0 && grid < Board().Size() && Board().InBubble(grid)) board->EndBubble(grid);
}

void Merge6View::OnClickCloseGetTipUpdate(int grid) {
    if (grid < 0 || grid == mergeItem_qiPao) OnClickCloseGetTip();
}

// The record already holds the freed item or the first coin: the orders look at the board again. A bubble breaks
// with its sound however it goes; the sounds an advert left playing stop first.
void Merge6View::OnBubbleGone(int, MergeBubbleGone how) {
    if (how == MergeBubbleGone::Advert) {
        AudioMgr::StopAllSound();
        AudioMgr::PlaySound("MainScene/Bubbles_Fragmentation");
    }
    AfterBoardChange(true);
}

// --- Two energy for an advert. ---

void Merge6View::RefreshAdBtn() {
    if (IsDestroyed() || !ADMgr::mergeAdVo()) return;
    const bool left = EnergyAdvertsLeft();
    adBtn->SetActive(left && AdvertLoaded());
    adBtnGray->SetActive(left && !AdvertLoaded());
    RefreshBubbleAd();
}

void Merge6View::OnClickAdBtn() {
    if (AdvertLoaded() && EnergyAdvertsLeft()) ShowBoxesAdvert(&Merge6View::OnLookAdEnd);
}

// Granted and counted in the frame the advert pays, whether or not the board is still open.
void Merge6View::OnLookAdEnd(bool isSuccess) {
    if (isSuccess) {
        AudioMgr::StopAllSound();
        MergeOrder::GrantAdvertEnergy();
        const Ref<Merge6View> open = UIMgr::Instance()->GetAlert<Merge6View>(AlertName::Alert_Merge6View());
        if (open && !open->IsDestroyed()) {
            // The layer only shows the energy: it is already granted.
            const RewardConfigSet energy =
                RewardConfigSet::ParseStr(Format("{0}_{1}", int(ItemIds::Item_MedicalKit), MergeOrder::kAdvertEnergy));
            UIMgr::Instance()->ShowAlert<FlyRewardMergeActivity>(
                std::string(FlyRewardMergeActivity::kKey), Unowned([energy](Ref<FlyRewardMergeActivity> layer) {
                    if (layer) layer->ShowMerge6RewardLayer(energy, "", "", false);
                }),
                {.openAnimation = 0, .showBlackBgType = 1});
            open->RefreshEnergy();
            open->RefreshAdBtn();
        }
    }
    AudioMgr::FadeInMusic(0);
}

void Merge6View::OnClickGrayAdBtn() {
    if (DeviceU::IsNoInternet()) return MergeU::ShowBoardTip("2015003");
    if (!AdvertLoaded()) MergeU::ShowBoardTip("2015002");
}

// Every fifth frame: the reminder over the advert button, soon after opening and then every 24 s.
void Merge6View::UpdateAdTip(float dt) {
    if (!ADMgr::mergeAdVo() || GameMgr::isMerge6Guide || !EnergyAdvertsLeft()) return;
    openAdDur += dt;
    if (openAdDur < (adTipShowCount == 0 ? kFirstAdTip : kNextAdTip)) return;
    if (!isShowAdTip && AdvertLoaded()) PopAdvertTip(adTip);
}

template class MergeBoardWindow<Merge6View>;
