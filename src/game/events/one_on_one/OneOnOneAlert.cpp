/*
 * Runs the one-on-one race window and its help window. InitView chooses the look from the saved
 * event data: not joined, racing, or result, and it runs again when the countdown ends. Joining
 * plays a chain from ShowIconAni through OnMatchingDone and StartSequence to OpenJoinReward, with
 * Mask active throughout to block the start and help buttons and Escape. Energies are drawn from
 * the last shown values, counted up to the current ones, and only then saved as shown. The help
 * window hides this window's root and brings it back through RefreshView.
 */
#include "game/events/one_on_one/OneOnOneAlert.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_race/RaceEntry.h"
#include "game/events/one_on_one/OneOnOneView.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/layers/OneRewardPopAlert.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/PanelReveal.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// The code below uses REQUIRED parts without a null test. The spines and the head animator may be
// absent, and each use checks for that; the clips listed here are the ones played by name later.
FIELDS(OneOnOneAlert, REQUIRED(rootContent), OPTIONAL(txtTitle), REQUIRED(rewardTip), REQUIRED(closeBtn),
       REQUIRED(helpBtn), REQUIRED(cdTime), REQUIRED(txtFinished), REQUIRED(startBtn), REQUIRED(claimBtn),
       REQUIRED(continueBtn), REQUIRED(rewardBtn), REQUIRED(blueName), REQUIRED(redName), REQUIRED(blueNum),
       REQUIRED(redNum), REQUIRED(redNumRect), REQUIRED(energyProgress), REQUIRED(blueCrown), REQUIRED(redCrown),
       REQUIRED(blueHeadIcon), REQUIRED(redHeadIcon), REQUIRED(redHeadNoneIcon), OPTIONAL(redHeadSpine).Clips("active"),
       OPTIONAL(redHeadAni).Clips("active"), REQUIRED(colorBg), REQUIRED(redBg), REQUIRED(blueBg),
       OPTIONAL(boxSpine).Clips("boxJump"), REQUIRED(lightningEff), REQUIRED(playBtnEff), REQUIRED(playBtnLifeObj),
       REQUIRED(playBtnTxt), REQUIRED(playBtnTxt2), REQUIRED(tableRoot), REQUIRED(roleRoot), REQUIRED(groundBg),
       REQUIRED(redRole), REQUIRED(blueRole), REQUIRED(normalFrame), REQUIRED(colorFrame), REQUIRED(winTxt),
       REQUIRED(failTxt), REQUIRED(winEff), REQUIRED(Mask), HANDLER(OnStartBtnClick), HANDLER(OnClaimBtnClick),
       HANDLER(OnContinueBtnClick), HANDLER(OnRewardBtnClick), HANDLER(OnHelpClick), HANDLER(OnCloseBtn));
FIELDS(OneOnOneGuideAlert, OPTIONAL(normalRoot), REQUIRED(layouGroup), REQUIRED(closeBtn), REQUIRED(mask),
       OPTIONAL(blackBg), OPTIONAL(tapToContinue).Clips("showtaptxt"), REQUIRED(aniObjs), HANDLER(OnClose));

namespace {

constexpr ActivityType kDuel = ActivityType::OneOnOne;
constexpr char kOfflineTip[] = "2015004";
constexpr Color kLoserGrey{0.39215687f, 0.39215687f, 0.39215687f, 1};

ActivityData& Events() { return PlayerData::GetActivityData(); }
int64_t EndTime() { return Events().GetActivityInfo(kDuel).EndTime; }

void ShowOfflineTip() { UIMgr::Instance()->ShowTip(LanguageMgr::GetText(kOfflineTip), 0, 250); }

void NotifyButton() { ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kDuel); }

// The count of energy that changed: a second at most, a sixtieth of a second a point.
float CountTime(int from, int to) { return to - from > 59 ? 1.0f : float(std::max(0, to - from)) / 60; }

// The main button is refreshed before the next level's window opens. The start button passes 2 for
// the background, the join reward passes 1.
void PlayNextLevel(int blackBgType) {
    NotifyButton();
    RaceEntries::OpenNextLevelStart(blackBgType);
}

}

// ---- Opening and the three looks ----

void OneOnOneAlert::OnStart() {
    BaseAlert::OnStart();
    // Runs before InitView, so the first drawing reads the robot's energy as this update leaves
    // it.
    ActivityMgr::UpdateOneOnOneRobotData(false);
    rewardCfgSet = OneOnOneView::Prize();
    Mask->SetActive(false);
    if (DeviceU::IsNoInternet()) ShowOfflineTip();
    InitView();
}

// Also runs when the countdown ends while the window is open, so both looks set the visibility of
// the buttons and opponent parts outright instead of relying on the previous look.
void OneOnOneAlert::InitView() {
    if (rewardCfgSet) rewardTip->Init(*rewardCfgSet, false, DirectionType::None, rewardBtn->node);
    ShowClock();
    blueName->SetTextStr(OneOnOneView::PlayerName());
    blueHeadIcon->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), 0, -99);
    if (Events().OneOnOneState < 1) return ShowNotJoined();
    ShowJoined();
}

void OneOnOneAlert::SetClockFontSize(float size) {
    if (const Ref<Label> label = cdTime->node->GetComponentInChildren<Label>()) label->SetFontSize(size);
}

void OneOnOneAlert::ShowClock() {
    const int64_t end = EndTime();
    // The end second itself already counts as finished. The clock's parent node is hidden, so its
    // surroundings go with it.
    isFinished = TimeU::Now() >= end;
    cdTime->node->Parent()->SetActive(!isFinished);
    txtFinished->node->SetActive(isFinished);
    if (isFinished) return;
    // On the first opening with a running clock the chest's contents unfold by themselves after
    // half a second. The flag is written at once, not when the tip shows, so a second InitView
    // cannot schedule it again. A finished race returns earlier and leaves the flag unspent.
    if (PrefsU::GetInt(OneOnOneView::KOpen1v1Times, 0) < 1) {
        DelayedCall(0.5f, {this, [this] {
                               if (!rewardCfgSet) return;
                               PlaceRewardTip();
                               rewardTip->AutoShow(rewardBtn->node);
                           }});
        PrefsU::SetInt(OneOnOneView::KOpen1v1Times, 1);
    }
    SetClockFontSize(Events().OneOnOneState < 1 ? 40 : 50);
    cdTime->SetEndTime(end, {this, &OneOnOneAlert::OnCountdownFinishCD});
}

void OneOnOneAlert::ShowNotJoined() {
    redName->SetTextStr("?????");
    blueCrown->SetActive(false);
    redCrown->SetActive(false);
    redHeadNoneIcon->SetActive(true);
    redHeadIcon->node->SetActive(false);
    playBtnLifeObj->SetActive(true);
    playBtnTxt2->SetActive(true);
    playBtnTxt->SetActive(false);
    roleRoot->SetLocalScale(roleScale1);
    tableRoot->SetLocalScale(tableScale1);
    tableRoot->SetAnchoredPosition({tableRoot->AnchoredPosition().x, tablePosy1});
    normalFrame->SetActive(true);
    colorFrame->SetColor({1, 1, 1, 0});
    // The two halves of the background start 1150 to either side and come in to 386 once the
    // player has joined.
    blueBg->SetAnchoredPosition({-bgPosx1, 108});
    redBg->SetAnchoredPosition({bgPosx1, 108});
    groundBg->SetHeight(groundHeight1);
    startBtn->node->SetActive(true);
    closeBtn->node->SetActive(true);
    claimBtn->node->SetActive(false);
    continueBtn->node->SetActive(false);
    DrawBar(0, 0);
    // DrawBar also receives the crowns, so the blue one is hidden again after the drawing.
    blueCrown->SetActive(false);
    EventMgr::RuvEvent2("OneVOneShow", "K1", "ShowPopup");
}

// Sets the end positions of StartSequence directly, without tweens, so a reopened window looks the
// same as one that has just played the join animation.
void OneOnOneAlert::ShowJoined() {
    if (const PlayerNameVo* opponent = OneOnOneView::Opponent()) {
        redHeadIcon->Init(opponent->Head, opponent->Border, 0, -99);
        redName->SetTextStr(opponent->Name);
    }
    redHeadIcon->node->SetActive(true);
    redHeadNoneIcon->SetActive(false);
    playBtnLifeObj->SetActive(false);
    playBtnTxt2->SetActive(false);
    playBtnTxt->SetActive(true);
    roleRoot->SetLocalScale(roleScale2);
    tableRoot->SetLocalScale(tableScale2);
    tableRoot->SetAnchoredPosition({tableRoot->AnchoredPosition().x, tablePosy2});
    blueBg->SetAnchoredPosition({-bgPosx2, 108});
    redBg->SetAnchoredPosition({bgPosx2, 108});
    groundBg->SetHeight(groundHeight2);
    colorFrame->SetColor({1, 1, 1, 1});
    normalFrame->SetActive(false);
    const int state = Events().GetActivityInfo(kDuel).State;
    // Offline, the racing look is kept whatever the saved state says, so no result is announced
    // and no prize can be claimed without a connection.
    if (state == ActivityInfo::kOpen || DeviceU::IsNoInternet()) {
        startBtn->node->SetActive(true);
        closeBtn->node->SetActive(true);
        claimBtn->node->SetActive(false);
        continueBtn->node->SetActive(false);
        // The old numbers are drawn first, so that ShowProgress has something to count up from.
        UpdateBeforProgress();
        ShowProgress();
        return;
    }
    // Only a strictly lower energy loses: 40 against 40 counts as a win and offers the claim
    // button. OnContinueBtnClick relies on this flag.
    isFailed = Events().OneOnOneEnergyCount < Events().OneOnOneRobotEnergyCount;
    startBtn->node->SetActive(false);
    closeBtn->node->SetActive(false);
    claimBtn->node->SetActive(!isFailed);
    continueBtn->node->SetActive(isFailed);
    // The result look skips the counting and draws and saves the current energies straight away.
    UpdateProgress();
    StartRoutine(ResultSequence(!isFailed));
}

void OneOnOneAlert::RefreshView() {
    // The help window may close after this window has been destroyed, so that is tested before the
    // root is touched.
    if (!IsDestroyed() && rootObj && !rootObj->ActiveSelf()) rootObj->SetActive(true);
}

void OneOnOneAlert::OnCountdownFinishCD() {
    // The check comes before the redraw, so that InitView reads the event state it leaves behind
    // and can move from racing to the result.
    ActivityMgr::CheckOneOnOneActivity(false);
    InitView();
}

// ---- The energies ----

void OneOnOneAlert::DrawBar(int blue, int red) {
    const OneOnOneView::Bar bar{energyProgress, redNumRect, blueNum, redNum, blueCrown, redCrown};
    bar.Draw(blue, red);
}

void OneOnOneAlert::UpdateBeforProgress() { DrawBar(OneOnOneView::ShownBlue(), OneOnOneView::ShownRed()); }

// Draws and saves together, so the next opening starts its count from exactly these numbers.
void OneOnOneAlert::UpdateProgress() {
    const int blue = Events().OneOnOneEnergyCount, red = OneOnOneView::CurrentRed();
    DrawBar(blue, red);
    OneOnOneView::SaveShown(blue, red);
}

// Tweens the lead bar and both numbers from the shown values to the current ones. With blue going
// from 10 to 40 and red staying at 20, blue counts for half a second, red gets no tween, and the
// bar moves for the longer time, half a second.
void OneOnOneAlert::ShowProgress() {
    const int blue = Events().OneOnOneEnergyCount, red = OneOnOneView::CurrentRed();
    const int blue0 = OneOnOneView::ShownBlue(), red0 = OneOnOneView::ShownRed();
    if (blue == blue0 && red == red0) return UpdateProgress();
    const float blueTime = CountTime(blue0, blue), redTime = CountTime(red0, red);
    const float time = std::max(blueTime, redTime);
    const float from = OneOnOneView::Lead(blue0, red0), to = OneOnOneView::Lead(blue, red);
    // Only the bar's position is tweened here; the crowns wait for the full drawing at the end.
    if (from != to)
        Tween::Float(from, to, time,
                     {this, [this](float lead) { OneOnOneView::Bar{energyProgress, redNumRect}.DrawLead(lead); }});
    if (blue > blue0)
        Tween::Int(blue0, blue, blueTime,
                   {this, [this](int shown) { blueNum->SetTextStr(NumberU::GetHumenReadStr(shown)); }});
    if (red > red0)
        Tween::Int(red0, red, redTime,
                   {this, [this](int shown) { redNum->SetTextStr(NumberU::GetHumenReadStr(shown)); }});
    // The closing call draws the exact values, which also corrects a number that dropped and so
    // had no tween. Until it runs nothing is saved, and a new opening would count from the old
    // numbers again.
    DelayedCall(time, {this, &OneOnOneAlert::UpdateProgress});
}

// ---- Joining and playing ----

void OneOnOneAlert::OnStartBtnClick() {
    if (Mask->ActiveSelf()) return;
    // Already joined, so the button means play: this window closes, the black background stays,
    // and the next level's window opens.
    if (Events().OneOnOneState >= 1) {
        OnCloseBtn_KeepBlackBg();
        return PlayNextLevel(2);
    }
    if (DeviceU::IsNoInternet()) return ShowOfflineTip();
    // Nothing on screen has changed up to here, so a refused join leaves the window in its first
    // look.
    if (!OneOnOneView::Join(false)) return;
    if (const PlayerNameVo* opponent = OneOnOneView::Opponent())
        redHeadIcon->Init(opponent->Head, opponent->Border, 0, -99);
    ShowIconAni();
    cdTime->node->Parent()->SetActive(true);
    SetClockFontSize(50);
    txtFinished->node->SetActive(false);
    // The clock is set again from the end time read after the join, and its text grows from size
    // 40 to 50.
    cdTime->SetEndTime(EndTime(), {this, &OneOnOneAlert::OnCountdownFinishCD});
    EventMgr::RuvEvent2("OneVOne", "K1", "Join");
}

void OneOnOneAlert::ShowIconAni() {
    // Stays active until the end of StartSequence, so a second click cannot join or play in the
    // middle of the animation.
    Mask->SetActive(true);
    if (redHeadAni) redHeadAni->SetTrigger("active");
    redHeadNoneIcon->SetActive(true);
    AudioMgr::PlaySound("MainScene/1v1_Player_Matching");
    // Without the spine there is no completion to wait for, so the next step is called directly.
    // With it, the clip plays once without looping and its completion continues the chain.
    if (!redHeadSpine) return OnMatchingDone();
    redHeadSpine->node->SetActive(true);
    redHeadSpine->Play("active", false)->completed.Add({this, [this](TrackEntry&) { OnMatchingDone(); }});
}

void OneOnOneAlert::OnMatchingDone() {
    redHeadNoneIcon->SetActive(false);
    if (redHeadSpine) redHeadSpine->node->SetActive(false);
    redHeadIcon->node->SetActive(true);
    // The name replaces the question marks only now, together with the head, so the opponent is
    // not revealed during the search.
    if (const PlayerNameVo* opponent = OneOnOneView::Opponent()) redName->SetTextStr(opponent->Name);
    StartRoutine(StartSequence());
}

// Moves the window from the first look to the racing look in about 1.03 seconds. Tweens run
// alongside the waits, which are spaced so that successive tweens on one node do not overlap: the
// button grows from 0.33 to 0.5, shrinks until 0.63, grows until 0.77, then settles. Changing a
// wait means checking the durations around it.
Routine OneOnOneAlert::StartSequence() {
    co_await Seconds(0.1f);
    constexpr float move = 0.3f;
    Tween::Scale(roleRoot, roleScale2, move);
    Tween::Scale(tableRoot, tableScale2, move);
    Tween::AnchoredMoveY(tableRoot, tablePosy2, move);
    Tween::AnchoredMove(blueBg, {-bgPosx2, 108}, move);
    Tween::AnchoredMove(redBg, {bgPosx2, 108}, move);
    Tween::Resize(groundBg, {groundBg->Size().x, groundHeight2}, move);
    co_await Seconds(0.23333333f);
    Tween::Scale(startBtn->node, 1.2f, 0.16666667f);
    lightningEff->SetActive(true);
    co_await Seconds(0.06666667f);
    if (boxSpine) boxSpine->Play("boxJump", false);
    AudioMgr::PlaySound("MainScene/1v1_Player_Light");
    co_await Seconds(0.06666667f);
    // The fade lasts 0.23 seconds and ends at about 0.7, just when the normal frame is switched
    // off below, so no gap shows between the two frames.
    Tween::Fade(colorFrame, 1, 0.23333333f);
    co_await Seconds(0.033333335f);
    Tween::Scale(startBtn->node, 0.8f, 0.13333334f);
    co_await Seconds(0.1f);
    Tween::Scale(rootContent, 0.98f, 0.1f);
    co_await Seconds(0.033333335f);
    playBtnEff->SetActive(true);
    // The join texts give way to the play text while the button is at its smallest, 0.8, which
    // hides the swap.
    playBtnLifeObj->SetActive(false);
    playBtnTxt2->SetActive(false);
    playBtnTxt->SetActive(true);
    Tween::Scale(startBtn->node, 1.1f, 0.13333334f);
    co_await Seconds(0.06666667f);
    Tween::Scale(rootContent, 1.02f, 0.1f);
    normalFrame->SetActive(false);
    co_await Seconds(0.06666667f);
    Tween::Scale(startBtn->node, 1, 0.1f);
    co_await Seconds(0.033333335f);
    Tween::Scale(rootContent, 1, 0.1f);
    co_await Seconds(0.06666667f);
    lightningEff->SetActive(false);
    co_await Seconds(0.16666667f);
    // Input is freed before the reward step, because that step may return early and leave this
    // window open for play.
    Mask->SetActive(false);
    OpenJoinReward();
}

// The hour of lives kept at the join is granted, with its record, as its window opens; the window only shows it.
void OneOnOneAlert::OpenJoinReward() {
    const ActivityRewards* kept = Events().activityRewards.Find(int(kDuel));
    if (!kept) return;
    // Parsed into a copy before the grant, so the kept record is not read again after
    // AddSaveRewards. With no record, an empty set or a refused grant, the race window simply
    // stays open.
    const RewardConfigSet rewards = RewardConfigSet::ParseStr(kept->rewardStr);
    if (rewards.rewardConfigList.empty() || !Events().AddSaveRewards(kDuel)) return;
    const RewardConfig first = rewards.rewardConfigList.front();
    OnCloseBtn_KeepBlackBg();
    UIMgr::Instance()->ShowAlert<OneRewardPopAlert>(
        OneRewardPopAlert::kKey, Unowned([first](Ref<OneRewardPopAlert> window) {
            if (!window) return;
            window->SetData(first.itemId, first.rewardCount, first.rewardTime, Unowned([] { PlayNextLevel(1); }));
            window->SetTitleString(LanguageMgr::GetText("2019012"), false, true);
        }),
        {.openAnimation = 0, .showBlackBgType = 2});
}

// ---- The result ----

Routine OneOnOneAlert::ResultSequence(bool win) {
    co_await Seconds(0.2f);
    constexpr float grow = 0.23333333f;
    // The same steps serve both results: only the roles, the direction of the background, the text
    // and the sound are swapped.
    const Ref<Node> winner = win ? blueRole : redRole, loser = win ? redRole : blueRole;
    Tween::Scale(winner, roleScale3, grow);
    Tween::Scale(loser, roleScale4, grow);
    for (const Ref<Image>& part : loser->GetComponentsInChildren<Image>()) Tween::Tint(part, kLoserGrey, grow);
    Tween::AnchoredMove(colorBg, {win ? 120.0f : -120.0f, 0}, grow);
    co_await Seconds(0.2f);
    const Ref<Node> text = win ? winTxt : failTxt;
    text->SetActive(true);
    // The text drops in from 1.8 to 0.8, springs to 1.05 and rests at 1. Each wait equals the
    // length of the tween before it, so the steps follow without overlap.
    text->SetLocalScale(1.8f);
    Tween::Scale(text, 0.8f, 0.1f);
    co_await Seconds(0.1f);
    Tween::Scale(text, 1.05f, 0.2f);
    winEff->SetActive(true);
    AudioMgr::PlaySound(win ? "MainScene/1v1_Player_Win" : "MainScene/1v1_Player_Fail");
    co_await Seconds(0.2f);
    Tween::Scale(text, 1, 0.1f);
}

// The race is settled and the prize granted in the same save, before the reward window shows it.
void OneOnOneAlert::OnClaimBtnClick() {
    // Nothing closes unless the claim succeeds, so after a refusal the button is still there to
    // press.
    if (!rewardCfgSet || !OneOnOneView::ClaimWin(*rewardCfgSet)) return;
    EventMgr::RuvEvent2("OneVOne", "K2", "Win");
    OnCloseBtn_KeepBlackBg();
    NotifyButton();
    // The layer opens after this window has begun to close, so the callback carries its own copy
    // of the prize.
    const RewardConfigSet prize = *rewardCfgSet;
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        FlyRewardCollectActivity::kKey, Unowned([prize](Ref<FlyRewardCollectActivity> layer) {
            if (layer) layer->ShowRewardLayer(prize, kDuel, true, {}, false);
        }),
        {.openAnimation = 0, .showBlackBgType = 0});
}

void OneOnOneAlert::OnContinueBtnClick() {
    // A win or a tie cannot take this way out, and a failed Continue keeps the window open.
    if (!isFailed || !OneOnOneView::Continue()) return;
    isNextAutoPop = true;
    // Goes to the base class directly; this class's own OnCloseBtn would notify the main button as
    // well, and that is done below after the event is sent.
    BaseAlert::OnCloseBtn();
    EventMgr::RuvEvent2("OneVOne", "K3", Format("{0}_Robot", Events().OneOnOneRobotCfgId));
    NotifyButton();
}

void OneOnOneAlert::OnRewardBtnClick() {
    if (!rewardCfgSet) return;
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
    // A second tap on the chest folds the tip away again.
    if (rewardTip->isOnShow) return rewardTip->Hide();
    PlaceRewardTip();
    rewardTip->Show(rewardBtn->node);
}

// What the chest holds hangs from the middle of the chest's foot, so it opens below the chest, clear of the two
// names, and its arrow stays on the screen beside the chest in the corner, on any screen.
void OneOnOneAlert::PlaceRewardTip() {
    // A chest at x 100, y 300 with width 80 puts the tip at 140, 300, with its own depth kept.
    const Rect chest = rewardBtn->node->WorldRect();
    rewardTip->node->SetPosition(Vec3(chest.Center().x, chest.y, rewardTip->node->Position().z));
}

void OneOnOneAlert::OnHelpClick() {
    if (Mask->ActiveSelf()) return;
    // The root is hidden at once and has two ways back: the help window's OnClose, or the
    // loadFailed callback if that window cannot be loaded.
    if (rootObj) rootObj->SetActive(false);
    UIMgr::Instance()->ShowAlert<OneOnOneGuideAlert>(
        OneOnOneGuideAlert::kKey,
        {this,
         [this](Ref<OneOnOneGuideAlert> guide) {
             if (guide) guide->ShowNormal(this);
         }},
        {.openAnimation = 1, .showBlackBgType = 0, .loadFailed = {this, [this](const std::string&) {
                                                                      RefreshView();
                                                                  }}});
}

void OneOnOneAlert::OnCloseBtn() {
    // A window already closed returns here, so the button is not notified twice.
    if (IsClosed()) return;
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
    NotifyButton();
}

// In the result look the close button is hidden, but Escape still closes the window, leaving the
// claim or the next race for a later opening.
void OneOnOneAlert::OnEscape() {
    if (!Mask->ActiveSelf()) OnCloseBtn();
}

// ---- The help window ----

float OneOnOneGuideAlert::PauseBefore(int k, int n) {
    if (k == 0) return n == 3 ? 0.2f : 0.1f;
    if (k == 1) return 0.3f;
    return k == n - 3 ? 0.2f : 0.1f;
}

// The gap is 60 up to a height of 1920, 120 from 2400, and linear between: 2160 gives 90, or 80
// with the banner. From 2400 up the banner changes nothing.
float OneOnOneGuideAlert::Spacing(float h, bool bannerShows) {
    const float spacing = h >= 2400 ? 120 : h > 1920 ? 60 + (h - 1920) / (2400 - 1920) * 60 : 60;
    return bannerShows && h < 2400 ? spacing - 10 : spacing;
}

void OneOnOneGuideAlert::OnStart() {
    BaseAlert::OnStart();
    const float h = float(ScreenU::ds_height());
    const Ref<ADMgr> ads = ADMgr::Instance();
    const bool banner = ads && ads->isCanShowBanner();
    if (const Ref<LineLayout> group = layouGroup->GetComponent<LineLayout>()) {
        if (banner && h < 2400) {
            Insets padding = group->Padding();
            // Adds to the layout's existing bottom padding, which keeps the lines above the banner
            // on screens shorter than 2400.
            padding.bottom += 120;
            group->SetPadding(padding);
        }
        group->SetSpacing(Spacing(h, banner));
    }
    mask->SetActive(true);
    // The lines start at zero scale, so they are not seen until ShowNormal pops them in.
    for (const Ref<Node>& part : aniObjs) part->SetLocalScale(0);
}

void OneOnOneGuideAlert::ShowNormal(Ref<OneOnOneAlert> alert) {
    // The first race window given is kept; later calls replay the lines without replacing it.
    if (!showAlert) showAlert = alert;
    if (normalRoot) normalRoot->SetActive(true);
    mask->SetActive(true);
    std::vector<float> waits;
    // One wait for each item, in the same order as aniObjs.
    for (int k = 0; k < int(aniObjs.size()); ++k) waits.push_back(PauseBefore(k, int(aniObjs.size())));
    StartRoutine(PanelReveal::PopIn(aniObjs, waits, tapToContinue, mask));
}

void OneOnOneGuideAlert::OnClose() {
    // The race window's root comes back before this one closes. Escape goes through OnClose for
    // the same reason; calling OnCloseBtn alone would leave the root hidden.
    if (showAlert) showAlert->RefreshView();
    OnCloseBtn();
}

void OneOnOneGuideAlert::OnEscape() {
    if (!mask->ActiveSelf()) OnClose();
}

// Tied to disabling rather than to OnClose, so the notice goes out whichever way the window goes
// away.
void OneOnOneGuideAlert::OnDisable() { ObserverMgr::notifyObserver("MainSceneUI_HideBtn", false, false); }
