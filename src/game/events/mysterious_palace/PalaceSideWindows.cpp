// The palace's small windows: the announcement, the way to more picks when none are left, the pages of the help and
// of the picks an advert gave, the last chance to dig before leaving an ended palace, and the home button's picture.
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_dog/BalloonDogWindows.h"
#include "game/events/balloon_race/RaceEntry.h"
#include "game/events/merge/MergeU.h"
#include "game/events/mysterious_palace/PalaceWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/PanelReveal.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(MysteriousPalaceStartAlert, REQUIRED(m_closeBtn), REQUIRED(m_sureBtn), OPTIONAL(m_descText));
FIELDS(MysteriousPalacePickAlert, REQUIRED(m_closeBtn), REQUIRED(m_playBtn), REQUIRED(m_watchBtn),
       REQUIRED(m_inactiveWatchBtn), OPTIONAL(m_watchBtnNormalTextContainer), OPTIONAL(m_watchBtnCdTextContainer),
       OPTIONAL(m_countdownText));
FIELDS(MysteriousPalacePagesAlert, OPTIONAL(normalRoot), OPTIONAL(laytouGroup), REQUIRED(closeBtn), REQUIRED(mask),
       LEFT_OUT(blackBg, "no step of the pages window uses it: the window's own dark mask lies behind it"),
       OPTIONAL(tapToContinue), FIELD(aniObjs));
FIELDS(MysteriousPalaceHelpAlert);
FIELDS(MysteriousPalaceGetPickAlert);
FIELDS(MysteriousPalaceQuitAlert, REQUIRED(m_closeBtn), REQUIRED(m_cancelBtn), REQUIRED(m_quitBtn),
       OPTIONAL(m_pickCountText));
FIELDS(MysteriousPalaceEnterNode, OPTIONAL(m_iconImg), OPTIONAL(m_iconSpine));

namespace {

constexpr ActivityType kSidePalace = ActivityType::MysteriousPalace;

// Without an ad manager the answer is no, so Layout then makes no room for a banner.
bool SideBannerMayShow() { return ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner(); }

// The palace closes and what is left to claim comes in the merge events' reward window.
void PayWhatIsLeft() {
    // The claim fills this set and reports through its result: at 0 no window opens, so the player
    // never gets an empty reward window.
    RewardConfigSet rewards;
    if (ActivityMgr::ClaimMPAllReward(rewards) != 0)
        MergeU::ShowFlyRewardMerge(rewards, 0, 1, "2004400", "2012026", {}, false, false);
}

}

// ---- The announcement ----

void MysteriousPalaceStartAlert::OnStart() {
    BaseAlert::OnStart();
    m_sureBtn->SetOnClick({this, &MysteriousPalaceStartAlert::OnSureBtn});
    EventMgr::RuvEvent2("Mine", "K1", "Show");
}

// The flag is set on this way out but not on the sure button's, which leads straight into the
// palace.
void MysteriousPalaceStartAlert::OnCloseBtn() {
    isNextAutoPop = true;
    UIMgr::Instance()->CloseAlert(this);
}

void MysteriousPalaceStartAlert::OnSureBtn() {
    UIMgr::Instance()->CloseAlert(this);
    ActivityMgr::EnterMysteriousPalaceActivity();
}

// ---- Out of picks ----

void MysteriousPalacePickAlert::OnStart() {
    BaseAlert::OnStart();
    m_playBtn->SetOnClick({this, &MysteriousPalacePickAlert::OnPlayBtn});
    m_watchBtn->SetOnClick({this, &MysteriousPalacePickAlert::OnWatchBtn});
    if (ADMgr::Instance()) ADMgr::Instance()->AddVidioAdLoadDele({this, &MysteriousPalacePickAlert::OnAdvertReady});
    RefreshWatchBtn();
}

// The removal names the same object and method as the registration in OnStart; left registered,
// the ad manager could call into a destroyed window.
void MysteriousPalacePickAlert::OnDestroy() {
    if (ADMgr::Instance()) ADMgr::Instance()->RemoveVidioAdLoadDele({this, &MysteriousPalacePickAlert::OnAdvertReady});
    BaseAlert::OnDestroy();
}

void MysteriousPalacePickAlert::OnAdvertReady() { RefreshWatchBtn(); }

// Exactly one of the two watch buttons is active: the live one when a pick is left today and an
// advert is loaded. With 2 picks left and no advert, the inactive button comes with its normal
// text; with 0 left, the countdown text takes its place, advert or not.
void MysteriousPalacePickAlert::RefreshWatchBtn() {
    const int left = ActivityMgr::GetMPDailyPickTimes();
    const bool loaded = ADMgr::Instance() && ADMgr::Instance()->IsRewardAdLoaded();
    const bool ready = left > 0 && loaded;
    m_watchBtn->node->SetActive(ready);
    m_inactiveWatchBtn->SetActive(!ready);
    if (ready) return;
    if (m_watchBtnNormalTextContainer) m_watchBtnNormalTextContainer->SetActive(left > 0);
    if (m_watchBtnCdTextContainer) m_watchBtnCdTextContainer->SetActive(left == 0);
    // The countdown runs to the end of the game's day and then calls this method again, which
    // reads the daily count afresh and chooses the button anew.
    if (left == 0 && m_countdownText)
        m_countdownText->SetEndTime(DateTime(TimeU::GetDayEndTime(TimeU::kTurnHour, -1)).Stamp(),
                                    {this, &MysteriousPalacePickAlert::RefreshWatchBtn});
}

// The picks are the player's once the advert has been watched, whether or not this window is still there to say so;
// it stays until the advert has answered, to say so.
void MysteriousPalacePickAlert::OnWatchBtn() {
    // Count and advert are read again, as either may have changed since the last refresh. The test
    // also covers the ShowVideoAd call below, which uses the ad manager without a null check:
    // loaded can be true only if it exists.
    const bool loaded = ADMgr::Instance() && ADMgr::Instance()->IsRewardAdLoaded();
    if (ActivityMgr::GetMPDailyPickTimes() <= 0 || !loaded) return;
    EventMgr::RuvEvent2("Mine", "K1", "RV_Click");
    const Ref<MysteriousPalacePickAlert> self(this);
    ADMgr::Instance()->ShowVideoAd({*this, Unowned([self](bool earned) {
                                        if (!earned) return;
                                        EventMgr::RuvEvent2("Mine", "K1", "RV_Finish");
                                        // The claim stands before the test of self; the other way
                                        // round, a window closed during the advert would cost the
                                        // player the pick.
                                        ActivityMgr::ClaimMPDailyPick();
                                        if (!self) return;
                                        UIMgr::Instance()->CloseAlert(Ref<BaseAlert>(self));
                                        UIMgr::Instance()->ShowAlert(MysteriousPalaceGetPickAlert::kKey,
                                                                     {.openAnimation = 0, .showBlackBgType = kOwnMask});
                                    })},
                                   -1);
}

void MysteriousPalacePickAlert::OnPlayBtn() {
    UIMgr::Instance()->CloseAlert(this);
    UIMgr::Instance()->CloseAlert(MysteriousPalaceMainAlert::kKey);
    RaceEntries::OpenNextLevelStart(kOwnMask);
}

// ---- The pages of the help and of the picks got ----

void MysteriousPalacePagesAlert::OnStart() {
    BaseAlert::OnStart();
    // OnCloseBtn sends the same message with false. A new way of closing these pages must send it
    // as well, or the hiding asked for here is not taken back.
    ObserverMgr::notifyObserver("MainSceneUI_HideBtn", true, false);
    for (const std::string& path : ReferredSpritesList) AddNeedUnloadPath(path);
    Layout();
    if (const Ref<ButtonEx> button = closeBtn->GetComponent<ButtonEx>())
        button->SetOnClick({this, &MysteriousPalacePagesAlert::OnCloseBtn});
    // The mask goes up before the reveal starts, and OnEscape does nothing while it is active, so
    // escape cannot close half-revealed pages.
    mask->SetActive(true);
    StartRoutine(PanelReveal::PopIn(aniObjs, PanelReveal::UsualWaits(aniObjs.size()), tapToContinue, mask));
}

// Without the group or its ColumnLayout nothing is changed. To make room for a banner, the group's
// lower offset rises by 120 and the spacing shrinks by 10: an offset of 40 becomes 160, a spacing
// of 30 becomes 20.
void MysteriousPalacePagesAlert::Layout() {
    if (!laytouGroup) return;
    const Ref<ColumnLayout> column = laytouGroup->GetComponent<ColumnLayout>();
    if (!column) return;
    const int h = ScreenU::ds_heightAfterDebug();
    float spacing = BalloonDogHelpAlert::SpacingFor(h);
    // When RaisesForBannerWhenTall is true the height does not matter; otherwise only a screen
    // lower than BestSize.y makes room.
    if (SideBannerMayShow() && (RaisesForBannerWhenTall() || float(h) < ScreenU::BestSize.y)) {
        laytouGroup->SetOffsetMin({laytouGroup->OffsetMin().x, laytouGroup->OffsetMin().y + 120});
        spacing -= 10;
    }
    column->SetSpacing(spacing);
}

void MysteriousPalacePagesAlert::OnCloseBtn() {
    ObserverMgr::notifyObserver("MysteriousPalace_HelpUIClose");
    ObserverMgr::notifyObserver("MainSceneUI_HideBtn", false, false);
    UIMgr::Instance()->CloseAlert(this);
}

void MysteriousPalacePagesAlert::OnEscape() {
    if (!mask->ActiveSelf()) OnCloseBtn();
}

// ---- The last chance ----

void MysteriousPalaceQuitAlert::OnStart() {
    BaseAlert::OnStart();
    m_cancelBtn->SetOnClick({this, &MysteriousPalaceQuitAlert::OnCloseBtn});
    m_quitBtn->SetOnClick({this, &MysteriousPalaceQuitAlert::OnQuitBtn});
    RefreshUI();
}

void MysteriousPalaceQuitAlert::RefreshUI() {
    if (m_pickCountText)
        m_pickCountText->SetTextStr(NumberU::GetHumenReadStr(PlayerData::GetActivityData().MPPickCount));
}

void MysteriousPalaceQuitAlert::OnQuitBtn() {
    // A refused quit leaves both windows open and pays nothing. After a confirmed one, both close
    // before the rewards are claimed and shown.
    if (!ActivityMgr::ConfirmMPQuit()) return;
    UIMgr::Instance()->CloseAlert(this);
    UIMgr::Instance()->CloseAlert(MysteriousPalaceMainAlert::kKey);
    PayWhatIsLeft();
}

// ---- The home button's picture ----

void MysteriousPalaceEnterNode::Refresh() {
    const int count = ActivityMgr::GetMPMaxStageCount();
    // MPStage counts from 0, the pictures from 1. With 5 stages, stage 2 gives picture 3, and a
    // value of 5 stays at picture 5. The inner max keeps the upper bound at 0 when there are no
    // stages, since std::clamp needs a bound not below its lower one; the picture is then 1.
    const int n = std::clamp(PlayerData::GetActivityData().MPStage, 0, std::max(count - 1, 0)) + 1;
    // A low device gets a still sprite and the others the skeleton, never both; a missing widget
    // leaves its branch undone.
    if (DeviceU::IsLowDevice() && m_iconImg) {
        const std::string path =
            ResU::LoadSpriteFromNotAtlas(m_iconImg, "MysteriousPalace_remote", "enter_" + std::to_string(n));
        AutoUnloadRes::AddNeedUnloadPath_Auto(Ref<Component>(this), path);
    }
    if (!DeviceU::IsLowDevice() && m_iconSpine) m_iconSpine->Play("idle" + std::to_string(n), true);
}
