// The door board's boxes: the box button, which drops a low item onto a free cell (a multiple of them from the
// second stage, as the multiplier says), the play button in its place once none is left, and the advert that pays
// two more, up to the merge adverts' daily cap.
#include "engine/render/Groups.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/AlertName.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen4/Merge4GuideAlert.h"
#include "game/events/merge/gen4/Merge4View.h"
#include "game/events/merge/gen4/Merge4ViewGM.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

#include <cstdint>

// With a box in hand the box button carries its count. With none it stays, without the badge, for
// as long as the event runs, and the play button shows too. Once the event has finished, 3
// leftover boxes keep the button up and 0 takes both away.
void Merge4View::UpdateBoxBtn() {
    if (IsDestroyed()) return;
    const int boxes = Data().Merge4ItemNum;
    boxBtn->SetActive(boxes >= 1 || !IsActivityFinished());
    boxBadge->SetActive(boxes >= 1);
    playBtn->SetActive(boxes < 1 && !IsActivityFinished());
    txtBoxNum->SetTextStr(NumberU::GetHumenReadStr(boxes));
}

// A press does nothing while a box is left; the callback closes the other windows and names this
// board as the one to keep.
void Merge4View::OnClickPlay() {
    if (Data().Merge4ItemNum >= 1) return;
    GameStartAlert::OpenForNextLevel(
        1, 1, Unowned([] { UIMgr::Instance()->CloseAllAlert(false, AlertName::Alert_Merge4View()); }));
}

void Merge4View::OnClickBox() {
    // The tutorial's first step ends with the press, box or no box.
    if (GuideRunning() && guideView->InFirstOpening()) guideView->FinishFirstGuide();
    if (Data().Merge4ItemNum < 1) return MergeOffers::OpenGetBoxTips(ActivityType::Merge4);
    const bool dev = DebugMgr::IsDevMode();
    // The rules pick the cell and the outcome; the view only passes on whether the board is held
    // and whether the tutorial runs. The last two arguments stay 0 and false outside dev mode.
    const MergeDoors::DoorBoard::Opened opened = doors.OnClickBox(
        !itemCanChange, GuideRunning(), random, dev ? Merge4View_GM::ItemLevel : 0, dev && Merge4View_GM::ItemCovered);
    // This is handled before the result is looked at, so the tutorial is wound up whichever way
    // the press turns out.
    if (opened.guideEnded) {
        // Too few empty cells for the tutorial's merge: it ends here and the box drops as any other.
        if (guideView) guideView->OnCloseBtn();
        // RefreshAdBtn keeps both advert buttons hidden while this flag is set.
        GameMgr::isMerge4Guide = false;
        FinishGuide();
    }
    switch (opened.result) {
    case MergeDoors::DoorBoard::Open::NoBox: return MergeOffers::OpenGetBoxTips(ActivityType::Merge4);
    case MergeDoors::DoorBoard::Open::NoRoom: return MergeU::ShowBoardTip("2018016");
    // A held board ignores the press without a tip.
    case MergeDoors::DoorBoard::Open::Held: return;
    case MergeDoors::DoorBoard::Open::Done: break;
    }
    AudioMgr::PlaySound("MainScene/Prop_Get");
    Redraw(opened.cell);
    CreateInit(opened.cell, boxBtn->Position());
    UpdateBoxBtn();
    UpdateMultipleBtn();
    RefreshAdAndRepository();
}

// The multiple kept is a step, not the factor: step 3 shows multipleBtns[2], the x4. MultipleCost
// turns a step into the number used for the tip, the event and the animation.
void Merge4View::OnMultipleBtnClick() {
    const int multiple = MergeDoors::GetMultiple();
    const MergeDoors::MultipleClick click = MergeDoors::NextMultiple(multiple, Data().Merge4ItemNum);
    if (click.needMoreTip) {
        MergeU::ShowBoardTip("2018347", MergeDoors::MultipleCost(2));
    } else {
        // A click that leaves the step as it was saves, logs and animates nothing; the buttons are
        // merely redrawn.
        if (click.value != multiple) {
            MergeDoors::SetMultiple(click.value);
            const int label = MergeDoors::MultipleCost(click.value);
            EventMgr::RuvEvent2("MergeDoor", "Multiplier", std::to_string(label));
            multipleTips->PlayAnim(label);
        }
        UpdateMultipleBtn();
    }
    // Any press ends the multiplier's guide, one refused for too few boxes too.
    if (guideView) guideView->OnMultipleBtnClick();
}

void Merge4View::UpdateMultipleBtn() {
    if (multipleBtns.empty()) {
        if (multipleBg) multipleBg->SetActive(false);
        return;
    }
    const bool shown = doors.Stage() >= 2;
    if (multipleBg) multipleBg->SetActive(shown);
    const int multiple = MergeDoors::GetMultiple();
    // At most one button is on, and before the second stage none is.
    for (size_t i = 0; i < multipleBtns.size(); ++i) multipleBtns[i]->SetActive(shown && int(i) == multiple - 1);
    if (shown && opened) ShowMultipleGuide();
}

// Takes the factor, not the step: 4 picks the third label, 2 the second and anything else the
// first.
void Merge4MultipleTips::PlayAnim(int multiple) {
    const int index = multiple == 4 ? 2 : multiple == 2 ? 1 : 0;
    if (index >= int(labels.size())) return;
    const Ref<Node> label = labels[size_t(index)];
    // The id joins this object's address to the factor, so replaying x2 ends only the x2 run and
    // leaves an x4 still fading alone.
    const std::string id = Format("Merge4MultipleTips_{0}_{1}", reinterpret_cast<std::uintptr_t>(this), multiple);
    // This must come before the label is reset and shown: the earlier run's completion switches
    // the label off, and would hide the new run if it came later.
    Tween::CompleteAll(id);
    label->SetLocalScale(Vec3(0.95f, 0.85f, 1));
    label->SetLocalPosition(Vec3(0));
    label->SetActive(true);
    label->SetAsLastSibling();
    const Ref<CanvasGroup> group = label->GetOrAddComponent<CanvasGroup>();
    group->SetAlpha(0);
    // Times are in sixtieths of a second. The label rises to 20 by 17, dips to -10 by 23 (17 plus
    // 0.1 s), rests at 0 from 30, and fades from 88 to 98, about 1.6 s in all.
    Tween::Sequence()
        .Insert(0, Tween::Scale(label, Vec3(1, 1.2f, 1), 17.0f / 60))
        .Insert(0, Tween::Fade(group, 1, 10.0f / 60))
        .Insert(0, Tween::LocalMove(label, Vec3(0, 20, 0), 17.0f / 60))
        .Insert(17.0f / 60, Tween::Scale(label, Vec3(1), 0.1f))
        .Insert(17.0f / 60, Tween::LocalMove(label, Vec3(0, -10, 0), 0.1f))
        .Insert(23.0f / 60, Tween::LocalMove(label, Vec3(0), 7.0f / 60))
        .Insert(88.0f / 60, Tween::Scale(label, Vec3(1.3f, 1.2f, 0), 4.0f / 60))
        .Insert(88.0f / 60, Tween::Fade(group, 0, 10.0f / 60))
        .SetId(id)
        .OnComplete({label, [label] { label->SetActive(false); }});
}

// --- Two boxes for an advert. ---

bool Merge4View::AdvertsLeft() {
    // No placement row means no adverts. The cap is the number allowed: with a cap of 3, a count
    // of 2 still passes and 3 does not.
    const AdsVo* placement = ADMgr::mergeAdVo();
    return placement && PlayerData::Merge4AdDailyTimes() < placement->Caps && MergeU::SalesOpen(ActivityType::Merge4);
}

void Merge4View::RefreshAdBtn() {
    if (IsDestroyed()) return;
    const Ref<ADMgr> ads = ADMgr::Instance();
    const bool loaded = ads && ads->IsRewardAdLoaded();
    // Nothing is offered during the tutorial; otherwise the live or the grey button shows,
    // depending on whether an advert is loaded.
    const bool left = AdvertsLeft() && !GameMgr::isMerge4Guide;
    adBtn->SetActive(left && loaded);
    adBtnGray->SetActive(left && !loaded);
    // A tip already open with its grey button switches to the live one when an advert arrives;
    // this refresh never switches it back.
    if (mergeItem_qiPao >= 0 && getTip->ActiveSelf() && getTip_adBtnGray->ActiveSelf() && loaded) {
        getTip_adBtnGray->SetActive(false);
        getTip_adBtn->SetActive(true);
    }
}

void Merge4View::OnClickAd() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    // Asked again at the press, since the button shows only what held at the last refresh.
    if (ads && ads->IsRewardAdLoaded() && AdvertsLeft()) ShowBoxesAdvert(&Merge4View::OnLookAdEnd);
}

void Merge4View::OnLookAdEnd(bool isSuccess) {
    if (isSuccess) {
        AudioMgr::StopAllSound();
        EventMgr::RuvEvent2("MergeDoor", "K6", "Ads_Finish");
        // Granted before the window is looked up, so a board closed during the advert costs the
        // player nothing.
        MergeDoors::DoorBoard::OnAdvertRewarded();
        const Ref<Merge4View> open = UIMgr::Instance()->GetAlert<Merge4View>(AlertName::Alert_Merge4View());
        if (open && !open->IsDestroyed()) {
            open->UpdateBoxBtn();
            // The layer only shows the two boxes: they are already granted.
            const RewardConfigSet boxes = RewardConfigSet::ParseStr(Format("{0}_2", int(ItemIds::Item_MedicalKit)));
            UIMgr::Instance()->ShowAlert<FlyRewardMergeActivity>(
                std::string(FlyRewardMergeActivity::kKey), Unowned([boxes](Ref<FlyRewardMergeActivity> layer) {
                    if (layer) layer->ShowMerge4RewardLayer(boxes, "", "", false);
                }),
                {.openAnimation = 0, .showBlackBgType = 1});
            // The day's count has just changed, so the button may have to go.
            open->RefreshAdBtn();
        }
    }
    // Runs after a failed or abandoned advert as well.
    AudioMgr::FadeInMusic(0);
}

void Merge4View::OnClickAdGray() {
    if (DeviceU::IsNoInternet()) return MergeU::ShowBoardTip("2015003");
    // An advert loaded since the last refresh would make the tip below untrue, so the press says
    // nothing.
    if (const Ref<ADMgr> ads = ADMgr::Instance(); ads && ads->IsRewardAdLoaded()) return;
    MergeU::ShowBoardTip("2015002");
}

// A reminder pops over the advert button for a few seconds.
void Merge4View::ShowAdTip() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    // No reminder while one is flagged as showing, or when there is no advert to play or its
    // button's root is hidden.
    if (isShowAdTip || !AdvertsLeft() || !ads || !ads->IsRewardAdLoaded() || !adRoot->ActiveInHierarchy()) return;
    PopAdvertTip(adTip);
}
