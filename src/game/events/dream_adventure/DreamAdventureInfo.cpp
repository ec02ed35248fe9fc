/*
 * Drives the dream adventure's banner panel, which offers a climb, offers an advert during a
 * cool-down, or shows a running climb's progress and climbers. Init redraws the whole panel from
 * the saved activity data and is run again after a join and after a cool-down. Both buttons start
 * the climb through StartClimb, notify the home button, then slide the banner away and back with
 * its new content. Automatic paging is held during the slide and released when the slide finishes
 * or the panel is disabled.
 */
#include "game/events/dream_adventure/DreamAdventureInfo.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Delay.h"
#include "game/ads/ADMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/motion/TweenProperties.h"
#include "game/events/ActivityMgr.h"
#include "game/events/dream_adventure/DreamAdventureClimb.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/events/dream_adventure/DreamAdventureWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"

// The code tests _tweenPos and _bottomLine before use but dereferences the required fields
// unchecked, so making one of those optional also means adding tests.
FIELDS(
    DreamAdventureInfo, OPTIONAL(_tweenPos), REQUIRED(_cdTime), REQUIRED(_txtFinished), OPTIONAL(_bottomLine),
    REQUIRED(_startGo), REQUIRED(_playingGo), REQUIRED(_adStartGo), REQUIRED(_startBtn), REQUIRED(_adStartBtn),
    OPTIONAL(_adLoading), REQUIRED(_avatars), REQUIRED(_playerNumText), REQUIRED(_progressText),
    LEFT_OUT(
        _staticGoArray,
        "the panel draws no effect that a low-tier device goes without, so it needs no still pictures in their place"));

namespace {

using namespace DreamAdventure;

ActivityData& Panel() { return PlayerData::GetActivityData(); }
int64_t PanelEnd() { return Panel().GetActivityInfo(ActivityType::DreamAdventure).EndTime; }
// A next time counts only in the ready state, so one left over in another state does not bring up
// the advert button.
bool PanelInCoolDown() {
    return Panel().DreamAdventureState == kReady && Panel().DreamAdventureNextTime > 0 &&
           TimeU::Now() < Panel().DreamAdventureNextTime;
}

}

// Each listener is removed before it is added, so enabling the panel again cannot make one click
// or one loaded advert call it twice.
void DreamAdventureInfo::OnEnable() {
    _startBtn->onClick.Remove({this, &DreamAdventureInfo::OnStartBtnClick});
    _adStartBtn->onClick.Remove({this, &DreamAdventureInfo::OnAdStartBtnClick});
    _startBtn->OnClick({this, &DreamAdventureInfo::OnStartBtnClick});
    _adStartBtn->OnClick({this, &DreamAdventureInfo::OnAdStartBtnClick});
    if (const Ref<ADMgr> ads = ADMgr::Instance()) {
        ads->RemoveVidioAdLoadDele({this, &DreamAdventureInfo::UpdateCDButton});
        ads->AddVidioAdLoadDele({this, &DreamAdventureInfo::UpdateCDButton});
    }
}

void DreamAdventureInfo::OnDisable() {
    _startBtn->onClick.Remove({this, &DreamAdventureInfo::OnStartBtnClick});
    _adStartBtn->onClick.Remove({this, &DreamAdventureInfo::OnAdStartBtnClick});
    if (const Ref<ADMgr> ads = ADMgr::Instance())
        ads->RemoveVidioAdLoadDele({this, &DreamAdventureInfo::UpdateCDButton});
    // Disabling the panel in mid-slide would otherwise leave paging held, since the slide's finish
    // callback may not come.
    ResumePageViewAutoPage();
    ResetReportState();
}

void DreamAdventureInfo::SetPageView(Ref<PageView> pageView, Callback<> onBannerSlideDown, Callback<> onBannerSlideUp) {
    _pageView = pageView;
    _onBannerSlideDown = std::move(onBannerSlideDown);
    _onBannerSlideUp = std::move(onBannerSlideUp);
}

void DreamAdventureInfo::SetBottomLineActive(bool active) {
    if (_bottomLine) _bottomLine->SetActive(active);
}

// The countdown runs to the cool-down's end while there is one, otherwise to the event's end. The
// three groups are hidden first and then at most one is shown: states other than climbing and
// ready show none.
void DreamAdventureInfo::Init() {
    if (TimeU::Now() < PanelEnd()) {
        _isFinished = false;
        _cdTime->node->Parent()->SetActive(true);
        _txtFinished->node->SetActive(false);
        if (PanelInCoolDown())
            _cdTime->SetEndTime(Panel().DreamAdventureNextTime, {this, &DreamAdventureInfo::OnDreamAdventureCDEnd},
                                {this, &DreamAdventureInfo::OnDreamAdventureCDUpdate});
        else
            _cdTime->SetEndTime(PanelEnd(), {this, &DreamAdventureInfo::OnCountdownFinishCD});
    } else {
        OnCountdownFinishCD();
    }
    _startGo->SetActive(false);
    _playingGo->SetActive(false);
    _adStartGo->SetActive(false);
    const int state = Panel().DreamAdventureState, step = Panel().DreamAdventureWinStreakCount;
    if (state == kClimbing) {
        _playingGo->SetActive(true);
        RefreshHeadIcons(step);
        _progressText->SetTextStr(NumberU::FormatCounts("{0}/{1}", step, kSteps));
        _playerNumText->SetTextStr(NumberU::GetHumenReadStr(
            ActivityMgr::dreamAdventureStepWinPlayerCountArr()[size_t(std::clamp(step, 0, kSteps))]));
    } else if (state == kReady) {
        if (PanelInCoolDown()) {
            _adStartGo->SetActive(true);
            ReportBannerAdsShow();
            UpdateCDButton();
        } else {
            _startGo->SetActive(true);
            ReportBannerShow();
        }
    }
    for (const Ref<Node>& still : _staticGoArray) still->SetActive(DeviceU::IsLowDevice());
}

// Splits the slots as MoveOnto does: up to 3 for those who fell on this step, the rest of 11 for
// those who made it. Counts of 10 then 9 give f = 1 and b = min(9, 10) = 9, further limited by the
// avatars there are. The lower bound of 1 keeps the player's own avatar.
void DreamAdventureInfo::RefreshHeadIcons(int step) {
    const auto& counts = ActivityMgr::dreamAdventureStepWinPlayerCountArr();
    const int count = counts[size_t(std::clamp(step, 0, kSteps))];
    const int f = step >= 1 ? std::min(counts[size_t(step - 1)] - count, 3) : 0;
    const int b = std::clamp(std::min(count, 11 - f), 1, int(_avatars.size()));
    _avatars.at(0)->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), 0, -99);
    std::vector<int> pool;
    // Index 0 is left out because avatar 0 is the player. A count of 5 gives rivals 1 to 4, enough
    // for the at most four rival avatars shown.
    for (int index = 1; index < std::min(count, 30); ++index) pool.push_back(index);
    VisualRandom::Shuffle(pool);
    for (int i = 1; i < int(_avatars.size()); ++i) {
        const bool shown = i < b;
        _avatars[size_t(i)]->node->SetActive(shown);
        if (!shown) continue;
        int index = i;
        // Taking each index out of the pool keeps a rival from appearing twice. At the last step
        // the rivals are fixed instead: avatar 1 shows rival 1.
        if (step < kSteps && !pool.empty()) {
            index = pool.front();
            pool.erase(pool.begin());
        }
        int border = ActivityMgr::dreamAdventureHeadBorderArr()[size_t(index)];
        // A border that has to be downloaded and is not yet there is folded into 0 to 6: 23
        // becomes 2.
        if (ResU::IsHeadBorderRemote(border) && PrefsU::GetInt("kHadDownloadedLowBorderItems", 0) < 1) border %= 7;
        _avatars[size_t(i)]->ForceLowBorder(true);
        _avatars[size_t(i)]->Init(ActivityMgr::dreamAdventureHeadIconArr()[size_t(index)], border, 0, -99);
    }
}

void DreamAdventureInfo::UpdateCDButton() {
    if (!_adStartGo->ActiveSelf()) return;
    DreamAdventureAds::UpdateCDButton(_adStartBtn->node, _adLoading);
}

void DreamAdventureInfo::ReportBannerShow() {
    // exchange answers the old flag, so repeated Init calls report the banner once until the flag
    // is cleared.
    if (!std::exchange(_hasReportedBannerShow, true)) EventMgr::RuvEvent2("DreamQuest", "K1", "BannerShow");
}

void DreamAdventureInfo::ReportBannerAdsShow() {
    if (!std::exchange(_hasReportedBannerAdsShow, true)) EventMgr::RuvEvent2("DreamQuest", "K1", "BannerAdsShow");
}

void DreamAdventureInfo::OnStartBtnClick() {
    const float now = Time::Now();
    // A second click within 0.2 of the first is dropped: after one at 10.0, one at 10.1 does
    // nothing. A negative _clickT skips the test.
    if (_clickT >= 0 && now - _clickT < 0.2f) return;
    _clickT = now;
    Join();
    // Runs even when no climb could start; the Init inside it then redraws the panel from the
    // unchanged state.
    PlayJoinBannerAnim();
}

void DreamAdventureInfo::OnAdStartBtnClick() {
    EventMgr::RuvEvent2("DreamQuest", "K1", "BannerAdsClick");
    const Ref<DreamAdventureInfo> self(this);
    DreamAdventureAds::OnAdClick(_clickT, Unowned([self] {
                                     // The watched advert starts the climb even when the panel has gone meanwhile.
                                     if (!StartClimb()) return;
                                     ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck",
                                                                 ActivityType::DreamAdventure);
                                     EventMgr::RuvEvent2("DreamQuest", "K1", "BannerJoin");
                                     if (self) self->PlayJoinBannerAnim();
                                 }));
}

void DreamAdventureInfo::Join() {
    if (!StartClimb()) return;
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", ActivityType::DreamAdventure);
    EventMgr::RuvEvent2("DreamQuest", "K1", "BannerJoin");
}

// Slides the banner out, redraws it after 0.4 while it is away, then slides it back. Without a
// tween the panel is just redrawn.
void DreamAdventureInfo::PlayJoinBannerAnim() {
    if (!_tweenPos) return Init();
    PausePageViewAutoPage();
    if (_onBannerSlideDown) _onBannerSlideDown();
    _tweenPos->PlayReverse();
    Delay(node, 0.4f, {this, [this] {
                           Init();
                           _tweenPos->ResetToBeginning(true);
                           _tweenPos->SetFinishFunc({this, [this](const auto&) { ResumePageViewAutoPage(); }});
                           if (_onBannerSlideUp) _onBannerSlideUp();
                           _tweenPos->PlayForward();
                       }});
}

void DreamAdventureInfo::PausePageViewAutoPage() {
    if (!_pageView || _pageViewAutoPagePaused) return;
    _pageViewAutoPagePaused = true;
    if (const Ref<GameStartAlert> window = node->GetComponentInParent<GameStartAlert>())
        window->RefreshBannerAutoPage(node);
}

// Does nothing unless paging was paused here, so OnDisable can call it without knowing whether a
// slide was running.
void DreamAdventureInfo::ResumePageViewAutoPage() {
    if (!_pageView || !_pageViewAutoPagePaused) return;
    _pageViewAutoPagePaused = false;
    if (const Ref<GameStartAlert> window = node->GetComponentInParent<GameStartAlert>())
        window->RefreshBannerAutoPage(node);
}

// Changes the display only; the saved climb state is left as it is.
void DreamAdventureInfo::OnCountdownFinishCD() {
    _isFinished = true;
    _cdTime->node->Parent()->SetActive(false);
    _txtFinished->node->SetActive(true);
}

// The next time has passed, so Init now shows the start button and counts to the event's end.
void DreamAdventureInfo::OnDreamAdventureCDEnd() {
    if (Panel().DreamAdventureState == kReady) Init();
}

// During a cool-down the countdown aims at the next time, so the event's own end is checked here.
void DreamAdventureInfo::OnDreamAdventureCDUpdate() {
    if (TimeU::Now() >= PanelEnd()) OnCountdownFinishCD();
}
