/*
 * Shows the race as an offer until OneOnOneState reaches 1, and as a score from then on; Init
 * chooses the view each time it runs. For a joined race it draws the energies last shown, then
 * ShowProgress moves the bar and numbers on to the current ones and saves those as shown, so the
 * next Init starts from them. Joining saves the match first, then slides the banner away and back,
 * with Init run again on the way to change the view.
 */
#include "game/events/one_on_one/OneOnOneInfo.h"

#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/motion/TweenProperties.h"
#include "game/events/ActivityMgr.h"
#include "game/events/one_on_one/OneOnOneView.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/ui/lists/PageView.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(OneOnOneInfo, OPTIONAL(Bg), OPTIONAL(txtTitle), REQUIRED(cdTime), REQUIRED(txtFinished), REQUIRED(startBtn),
       REQUIRED(blueName), REQUIRED(redName), REQUIRED(blueNum), REQUIRED(redNum), REQUIRED(redNumRect),
       REQUIRED(energyProgress), REQUIRED(blueCrown), REQUIRED(redCrown), REQUIRED(blueHeadIcon), REQUIRED(redHeadIcon),
       OPTIONAL(bottomLine), OPTIONAL(bottomTxt), REQUIRED(roleRoot), REQUIRED(progressRoot), OPTIONAL(posTween),
       HANDLER(OnClaimBtnClick));

namespace {

constexpr ActivityType kDuelBanner = ActivityType::OneOnOne;
constexpr float kShowDelay = 0.8f, kSlideAway = 0.4f, kSlideBack = 0.1f;

ActivityData& BannerEvents() { return PlayerData::GetActivityData(); }
int64_t BannerEnd() { return BannerEvents().GetActivityInfo(kDuelBanner).EndTime; }
// Seconds for a number to count up, at 60 points a second and at most one second: 30 points take
// 0.5, 60 or more take 1, and a count that fell takes 0.
float BannerCountTime(int from, int to) { return to - from > 59 ? 1.0f : float(std::max(0, to - from)) / 60; }

}

void OneOnOneInfo::SetPageView(Ref<PageView> view, Callback<> onDown, Callback<> onUp) {
    pageView = view;
    onBannerSlideDown = std::move(onDown);
    onBannerSlideUp = std::move(onUp);
}

void OneOnOneInfo::SetBottomLineActive(bool active) {
    if (bottomLine) bottomLine->SetActive(active);
}

void OneOnOneInfo::Init() {
    // Comes before the energies are read, so that what the opponent gained with the clock is part
    // of this showing. It does nothing for a race not yet joined.
    ActivityMgr::UpdateOneOnOneRobotData(false);
    ShowClock();
    if (BannerEvents().OneOnOneState < 1) {
        progressRoot->SetActive(false);
        roleRoot->SetActive(true);
        // Init can run many times while the banner is up; the flag keeps this to one report until
        // OnDisable clears it.
        if (!hasReportedShowBanner) EventMgr::RuvEvent2("OneVOneShow", "K1", "ShowBanner");
        hasReportedShowBanner = true;
        return;
    }
    progressRoot->SetActive(true);
    roleRoot->SetActive(false);
    // Without a table row for the saved opponent, the name and head stay as they were.
    if (const PlayerNameVo* opponent = OneOnOneView::Opponent()) {
        redHeadIcon->Init(opponent->Head, opponent->Border, 0, -99);
        redName->SetTextStr(opponent->Name);
    }
    blueName->SetTextStr(OneOnOneView::PlayerName());
    blueHeadIcon->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), 0, -99);
    oneOnOneEnergyCount = OneOnOneView::ShownBlue();
    oneOnOneRobotEnergyCount = OneOnOneView::ShownRed();
    UpdateBeforProgress();
    ShowProgress();
}

// Hands itself to the clock as the callback, so the same test then swaps the countdown for the
// finished text. The countdown is hidden through its parent node.
void OneOnOneInfo::ShowClock() {
    isFinished = TimeU::Now() >= BannerEnd();
    cdTime->node->Parent()->SetActive(!isFinished);
    txtFinished->node->SetActive(isFinished);
    if (!isFinished) cdTime->SetEndTime(BannerEnd(), {this, &OneOnOneInfo::ShowClock});
}

void OneOnOneInfo::DrawBar(int blue, int red) {
    OneOnOneView::Bar{energyProgress, redNumRect, blueNum, redNum, blueCrown, redCrown}.Draw(blue, red);
}

void OneOnOneInfo::UpdateBeforProgress() { DrawBar(oneOnOneEnergyCount, oneOnOneRobotEnergyCount); }

// The exact end state, which also settles the crowns: while the bar moves they still stand as the
// old energies set them.
void OneOnOneInfo::UpdateProgress() {
    const int red = DeviceU::IsNoInternet() ? oneOnOneRobotEnergyCount : BannerEvents().OneOnOneRobotEnergyCount;
    DrawBar(BannerEvents().OneOnOneEnergyCount, red);
}

void OneOnOneInfo::SaveEnergyData() {
    const int red = DeviceU::IsNoInternet() ? oneOnOneRobotEnergyCount : BannerEvents().OneOnOneRobotEnergyCount;
    OneOnOneView::SaveShown(BannerEvents().OneOnOneEnergyCount, red);
}

void OneOnOneInfo::ShowProgress() {
    const int blue = BannerEvents().OneOnOneEnergyCount;
    // Offline the opponent stays at the count last shown, and SaveEnergyData keeps that count too,
    // so the gain is played once the player is online again.
    const int red = DeviceU::IsNoInternet() ? oneOnOneRobotEnergyCount : BannerEvents().OneOnOneRobotEnergyCount;
    const int blue0 = oneOnOneEnergyCount, red0 = oneOnOneRobotEnergyCount;
    // Nothing to animate. Saving still matters where no count was stored and the current energy
    // stood in for it.
    if (blue == blue0 && red == red0) {
        UpdateProgress();
        return SaveEnergyData();
    }
    Delay(node, kShowDelay,
          {this, [this, blue, red, blue0, red0] {
               // Saved before the motion starts, so a banner closed halfway does not play the same
               // gain again.
               SaveEnergyData();
               const float blueTime = BannerCountTime(blue0, blue);
               const float redTime = BannerCountTime(red0, red);
               const float time = std::max(blueTime, redTime);
               // From 0:10 to 30:10 the lead goes from -1, held at -0.6, to 20/40 = 0.5, so the
               // fill widens from 240 to 350 in half a second.
               const float from = OneOnOneView::Lead(blue0, red0);
               const float to = OneOnOneView::Lead(blue, red);
               // The lead can stand still while the energies grow, as from 10:10 to 20:20; then
               // only the numbers count.
               if (from != to)
                   Tween::Float(from, to, time, {this, [this](float lead) {
                                                     OneOnOneView::Bar{energyProgress, redNumRect}.DrawLead(lead);
                                                 }});
               // Waits for the slower of the two counts, since each number runs for its own time.
               Delay(node, time, {this, &OneOnOneInfo::UpdateProgress});
               if (blue > blue0)
                   Tween::Int(blue0, blue, blueTime,
                              {this, [this](int shown) { blueNum->SetTextStr(NumberU::GetHumenReadStr(shown)); }});
               if (red > red0)
                   Tween::Int(red0, red, redTime,
                              {this, [this](int shown) { redNum->SetTextStr(NumberU::GetHumenReadStr(shown)); }});
           }});
}

// The hour of lives is granted and saved with the joining; the slide only shows the race view.
void OneOnOneInfo::OnClaimBtnClick() {
    // Join sets the state at once but the offer stays up during the slide, so a second tap ends
    // here.
    if (BannerEvents().OneOnOneState > 0) return;
    if (DeviceU::IsNoInternet()) return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2015004"), 0, 250);
    // Refused when the race is not open, its time is up or no opponent could be drawn; the offer
    // then stays.
    if (!OneOnOneView::Join(true)) return;
    ObserverMgr::notifyObserver("Life_ShowReward");
    EventMgr::RuvEvent2("OneVOneShow", "K3", "BannerJoin");
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kDuelBanner);
    PlayJoinBannerAnim();
}

void OneOnOneInfo::PlayJoinBannerAnim() {
    if (!posTween) return Init();
    PausePageViewAutoPage();
    if (onBannerSlideDown) onBannerSlideDown();
    posTween->PlayReverse();
    Delay(node, kSlideAway, {this, [this] {
                                 posTween->ResetToBeginning(true);
                                 // Set for the way back only, as paging must not resume while the
                                 // banner is still away.
                                 posTween->SetFinishFunc({this, [this](const auto&) { ResumePageViewAutoPage(); }});
                                 if (onBannerSlideUp) onBannerSlideUp();
                                 posTween->PlayForward();
                                 Delay(node, kSlideBack, {this, &OneOnOneInfo::Init});
                             }});
}

void OneOnOneInfo::SetPaging(bool paused) {
    // Repeated calls stop here, so the window is refreshed only on a real change, and a banner
    // outside a page view never counts as paused.
    if (!pageView || pageViewAutoPagePaused == paused) return;
    pageViewAutoPagePaused = paused;
    if (const Ref<GameStartAlert> window = node->GetComponentInParent<GameStartAlert>())
        window->RefreshBannerAutoPage(node);
}

void OneOnOneInfo::PausePageViewAutoPage() { SetPaging(true); }
void OneOnOneInfo::ResumePageViewAutoPage() { SetPaging(false); }

void OneOnOneInfo::OnDisable() {
    // A banner disabled in mid-slide may not reach the tween's end, which would leave the paging
    // held.
    ResumePageViewAutoPage();
    hasReportedShowBanner = false;
}
