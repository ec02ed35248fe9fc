// The digging board's advert button: two shovels a watched advert, up to the merge adverts' daily cap, and a small
// tip that bounces up beside it now and then while an advert is ready.
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/player/PlayerData.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr int kAdvertShovels = 2;

bool AdvertsLeftToday() {
    const AdsVo* placement = ADMgr::mergeAdVo();
    return placement && PlayerData::Merge5AdDailyTimes() < placement->Caps && MergeU::SalesOpen(ActivityType::Merge5);
}

bool AdvertReady() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    return ads && ads->IsRewardAdLoaded();
}

}

void Merge5View::RefreshAdvertBtn() {
    if (IsDestroyed() || !ADMgr::Instance() || !ADMgr::mergeAdVo()) return;
    const bool left = AdvertsLeftToday();
    const bool ready = AdvertReady();
    adBtn->SetActive(left && ready);
    adGrayBtn->SetActive(left && !ready);
}

void Merge5View::RefreshBubbleAdAndAdBtn() {
    RefreshAdBtn();
    RefreshAdvertBtn();
}

void Merge5View::OnClickAdBtn() {
    if (AdvertReady() && AdvertsLeftToday()) ShowBoxesAdvert(&Merge5View::OnLookAdEnd);
}

void Merge5View::OnClickGrayAdBtn() {
    if (DeviceU::IsNoInternet()) return MergeU::ShowBoardTip("2015003");
    if (AdvertReady()) return;
    MergeU::ShowBoardTip("2015002");
}

// The shovels are the player's once the advert was watched, whether or not the board is still there to show them.
void Merge5View::OnLookAdEnd(bool isSuccess) {
    if (isSuccess) {
        AudioMgr::StopAllSound();
        EventMgr::RuvEvent2("MergeDig", "K6", "Ads_Finish");
        PlayerData::SetMerge5AdDailyTimes(PlayerData::Merge5AdDailyTimes() + 1);
        ActivityMgr::AddMerge5Items(kAdvertShovels);
        const Ref<Merge5View> open = UIMgr::Instance()->GetAlert<Merge5View>(AlertName::Alert_Merge5View());
        if (open && !open->IsDestroyed()) {
            open->UpdateShovelNum();
            // The layer only shows the two shovels: they are already granted.
            const RewardConfigSet shovels =
                RewardConfigSet::ParseStr(Format("{0}_{1}", int(ItemIds::Item_MedicalKit), kAdvertShovels));
            const std::string title = LanguageMgr::GetText(
                PlayerData::GetActivityData().GetActivityTheme(ActivityType::Merge5) == ActivityTheme::SummerCamp
                    ? "2018314"
                    : "2018262");
            UIMgr::Instance()->ShowAlert<FlyRewardMergeActivity>(
                std::string(FlyRewardMergeActivity::kKey), Unowned([shovels, title](Ref<FlyRewardMergeActivity> layer) {
                    if (layer) layer->ShowMerge5RewardLayer(shovels, title, "", false);
                }),
                {.openAnimation = 0, .showBlackBgType = 1});
            open->RefreshBubbleAdAndAdBtn();
        }
    }
    AudioMgr::FadeInMusic(0);
}

// The tip bounces up beside the button, and goes again three seconds later.
void Merge5View::ShowAdTip() {
    if (isShowAdTip || !ADMgr::mergeAdVo() || !AdvertReady() || !AdvertsLeftToday()) return;
    PopAdvertTip(adTip);
}

// The frame loop's advert tip: 0.8 s after the board opens, then every 24 s, while adverts remain today.
void Merge5View::TickAdTip(float dt) {
    if (!ADMgr::mergeAdVo() || GameMgr::isMerge5Guide || !AdvertsLeftToday()) return;
    openAdDur += dt;
    if (openAdDur >= (adTipShowCount == 0 ? 0.8f : 24.0f)) ShowAdTip();
}
