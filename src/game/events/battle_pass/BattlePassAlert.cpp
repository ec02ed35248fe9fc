// The battle pass's window: the track of levels, the level and its bar, the countdown, the ticket and the bonus bank.
// It first draws what it showed last time, then plays what was gained since: the bar fills, a trail opens the lock of
// each level reached and the list scrolls on; in the bank every batch flies coins to the safe.
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "game/ads/ADMgr.h"
#include "game/config/EventTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/home/MainScene.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

#include <cmath>

// OPTIONAL parts may be absent, so code that uses one tests it first, often through ShowIfPresent.
// REQUIRED ones such as ringList, lvObj and coinObj are dereferenced without a test, so moving one
// to OPTIONAL means adding tests wherever it is used.
FIELDS(BattlePassAlert, OPTIONAL(topSweep), OPTIONAL(bottomSweep), OPTIONAL(bottomEff), REQUIRED(topRect),
       REQUIRED(contentRect), REQUIRED(ringList), REQUIRED(closeBtn), REQUIRED(helpBtn), REQUIRED(progressBtn),
       REQUIRED(activateBtn), REQUIRED(battlePassBtn), REQUIRED(bonusBankBtn), REQUIRED(activatedObj), REQUIRED(lvObj),
       REQUIRED(lvTxt), REQUIRED(coinObj), REQUIRED(coinTxt), REQUIRED(cdTime), REQUIRED(progress),
       REQUIRED(safeBoxObj), OPTIONAL(safeBox).Clips("jump"), REQUIRED(bonusProgress), REQUIRED(bonusTxt),
       OPTIONAL(bonusLockAni).Clips("click", "unlock"), REQUIRED(bonusTxtTip), REQUIRED(mask), OPTIONAL(progressEff),
       OPTIONAL(progressNumEff), OPTIONAL(bgStopRoot), OPTIONAL(bgMoveRoot), OPTIONAL(bgBack), OPTIONAL(bgFront),
       OPTIONAL(bgFrontEff), OPTIONAL(roleRoot));

namespace {

constexpr ActivityType kPassWindow = ActivityType::BattlePass;
constexpr std::string_view kPopRewards = "Assets/Res/Prefabs/UI/MainScene/Reward/PopRewards";
constexpr std::string_view kOneRewardTip = "Assets/Res/Prefabs/UI/MainScene/Reward/OneRewardTip";
constexpr std::string_view kTrail = "Assets/Res/Effects/Particle/UI/MainScene/BpLvParticle_Trial";
constexpr std::string_view kRowHit = "Assets/Res/Effects/Particle/UI/MainScene/BpLvParticle_Hit";
constexpr std::string_view kSafeHit = "Assets/Res/Effects/Particle/UI/MainScene/BpBonusParticle_Hit";
constexpr float kGuideScrollWait = 0.8f;
constexpr int kRowHitOrder = 14002; // the hit at a row stands over the track

ActivityData& PassData() { return PlayerData::GetActivityData(); }
int Normal() { return ActivityMgr::bpNormalMaxLevel; }
// Never below 1, because the count is divided by it and taken modulo it throughout the bank's
// code; a target of 0 would otherwise divide by zero.
int Step() { return std::max(ActivityMgr::bpLastTargetNum, 1); }
bool Owned() { return ActivityMgr::isBpTicketActivated; }

std::string RolePath() { return "Assets/Res/Prefabs_remote/UI/" + BattlePassLook::FolderOfPass() + "/BattlePassRole"; }

void ShowIfPresent(const Ref<Node>& part, bool shown) {
    if (part) part->SetActive(shown);
}

// A quadratic Bezier curve: s = 0 gives start, s = 1 gives end, and control only pulls the path
// towards itself. At s = 0.5 the weights are 0.25, 0.5 and 0.25.
Vec3 QuadraticAt(Vec3 start, Vec3 control, Vec3 end, float s) {
    const float r = 1 - s;
    return start * (r * r) + control * (2 * s * r) + end * (s * s);
}

}

// ---- Opening ----

void BattlePassAlert::PreLoad(ResQueue* queue) {
    // A null queue is allowed and stays null here; a real one must already be owned by a
    // shared_ptr, or shared_from_this fails.
    const std::shared_ptr<ResQueue> shared = queue ? queue->shared_from_this() : nullptr;
    for (const BattlePassVo* row : ActivityMgr::battlePassRewards)
        if (row) RewardU::PreLoadBpRewardIcon(*row, shared);
    for (const std::string& path : {RolePath(), std::string(kPopRewards), std::string(kOneRewardTip)}) {
        if (!ResU::Exists(path)) continue;
        ResQueueU::Preload<Template>(queue, path);
    }
}

// The queue is filled by PreLoad before ShowAlert receives it. Once the window is there, a pending
// ticket unlock is noted first and onOpened runs after it, also when the window came back null.
void BattlePassAlert::Open(bool unlockTicket, Callback<Ref<BaseAlert>> onOpened, bool usePopSkipBlack) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert<BattlePassAlert>(
        AlertName::Alert_BattlePass(), Unowned([unlockTicket, onOpened](Ref<BattlePassAlert> window) {
            if (window && unlockTicket) window->ShowUnlockTicket();
            onOpened(window);
        }),
        {.openAnimation = 1, .showBlackBgType = 1, .queue = queue, .usePopSkipBlack = usePopSkipBlack});
}

void BattlePassAlert::OnStart() {
    BaseAlert::OnStart();
    // Runs before SetData, so the content's width and the list's lastOffset are already set when
    // SetData calls Init on the list.
    SetUIPosition();
    SetData();
    AddNeedUnloadPath(kPopRewards);
    AddNeedUnloadPath(kOneRewardTip);
    helpBtn->OnClick({this, &BattlePassAlert::OnHelpClick});
    progressBtn->OnClick({this, &BattlePassAlert::OnHelpClick});
    activateBtn->OnClick({this, &BattlePassAlert::OnBattlePassBtnClick});
    battlePassBtn->OnClick({this, &BattlePassAlert::OnBattlePassBtnClick});
    bonusBankBtn->OnClick({this, &BattlePassAlert::OnBonusBtnClick});
    ObserverMgr::addObserver("ShowBattlePassMask", {this, &BattlePassAlert::ShowMask});
    ObserverMgr::addObserver("HideBattlePassMask", {this, &BattlePassAlert::HideMask});
    // Tells OnDestroy that the two observers were added; a window destroyed before it started has
    // none to remove.
    listening = true;
    EventMgr::RuvEvent2("BattlePass", "K1", "Show_UI");
}

void BattlePassAlert::OnEnable() {
    BaseAlert::OnEnable();
    for (const BattlePassVo* row : ActivityMgr::battlePassRewards)
        if (row) RewardU::AddUnloadPreLoadBpRewardIcon(*row, this);
    AddNeedUnloadPath(RolePath());
    AddNeedUnloadPath(kPopRewards);
    AddNeedUnloadPath(kOneRewardTip);
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
    ShowIfPresent(topSweep, !DeviceU::IsLowDevice());
    ShowIfPresent(bottomSweep, !DeviceU::IsLowDevice());
}

void BattlePassAlert::SetUIPosition() {
    const float scaleX = node->LocalScale().x;
    // Undoes the window's own horizontal scale: a width of 1080 at scale 0.9 becomes 1200, which
    // again covers 1080 once scaled. The test keeps a zero scale out of the division.
    if (scaleX > 0) contentRect->SetWidth(contentRect->Size().x / scaleX);
    // The list starts 78 below its place in the template, and a notch lowers it with the top bar: raised by the
    // notch instead, its first row covered the bar's caption on every notched phone.
    const Vec2 top = contentRect->OffsetMax();
    // With a template top of -300 and a notch of 60 this gives -(300 + 78 + 60) = -438. The max
    // keeps the result from going above zero, whatever the template holds.
    contentRect->SetOffsetMax({top.x, -std::max(0.0f, -top.y + 78 + float(ScreenU::GetNotchHeight()))});
    const Ref<ADMgr> adverts = ADMgr::Instance();
    // The offset is 140 larger while a banner can show; with no ADMgr instance the smaller one is
    // used.
    ringList->lastOffset = adverts && adverts->isCanShowBanner() ? 886 : 746;
    const Vec2 bar = topRect->AnchoredPosition();
    topRect->SetAnchoredPosition({bar.x, bar.y - float(ScreenU::GetNotchHeight())});
}

void BattlePassAlert::SetData() {
    ActivityData& data = PassData();
    // Negative counts are raised to zero before anything divides them or takes a remainder, which
    // would otherwise come out negative and reach the bars.
    data.BattlePassNum = std::max(data.BattlePassNum, 0);
    data.BattlePassShowNum = std::max(data.BattlePassShowNum, 0);
    // The order matters: the values shown last time are kept in the members before the saved ones
    // are overwritten with the present ones. With level 4 shown and level 6 reached, lastShowLv
    // stays 4 for this window's animations while the next opening starts from 6.
    lastShowLv = data.BattlePassShowLv;
    lastShowNum = data.BattlePassShowNum;
    curShowLv = lastShowLv;
    data.BattlePassShowLv = data.BattlePassLv;
    data.BattlePassShowNum = data.BattlePassNum;
    // Saved before any animation runs, so gains count as shown even if the window goes away
    // halfway through them.
    data.SaveData();

    const int64_t end = data.GetActivityInfo(kPassWindow).EndTime;
    // An end time already past is passed on as 0.
    cdTime->SetEndTime(end > TimeU::Now() ? end : 0, {this, [] {}});
    if (roleRoot) {
        ResU::Instantiate(RolePath(), roleRoot, {this, [this](const std::string& path, Ref<Node> made) {
                                                     if (made)
                                                         AddNeedUnloadPath(path);
                                                     else
                                                         ResU::UnloadAsset(path);
                                                 }});
    }
    // Draws the old level and count, not the present ones; ShowAddAnimation later moves the bars
    // on from exactly this picture.
    UpdateView(lastShowLv, lastShowNum, false, false);

    ringList->SetBeginDragCallback({this, &BattlePassAlert::OnListDragBegin});
    ringList->SetMoveCompleteCallback({this, &BattlePassAlert::OnRingListMoveEnd});
    const Ref<BattlePassAlert> self(this);
    ringList->Init(Normal(), {this, [self](Ref<Node> made) -> Ref<RingCell> {
                                  const Ref<BattlePassCell> cell =
                                      made ? made->GetComponent<BattlePassCell>() : nullptr;
                                  // isUnlockTicket is read as each row is made, so a row made
                                  // before ShowUnlockTicket has run is given false.
                                  if (cell && self) cell->SetData(self, self->isUnlockTicket);
                                  return cell;
                              }});

    GameMgr::isBpGuide = false;
    // The state is stored as 1 before the tutorial has run, so breaking it off does not bring it
    // back at the next opening. Only a guide that fails to load sets it to 0 again, in
    // TutorialNotBuilt.
    if (data.GetActivityInfo(kPassWindow).GuideState < 1) {
        GameMgr::isBpGuide = true;
        data.SetActivityGuideState(kPassWindow, 1);
        data.SaveData();
    }
    if (GameMgr::isBpGuide) {
        StartTutorial();
    } else {
        OpenOnTheGains();
    }
    // Has to follow the list's Init, as the band's place is worked out from the list's cached row
    // positions.
    ResetBgFrontOffset(lastShowLv, false);
}

// The list at the level shown last, and the gains since played from there.
void BattlePassAlert::OpenOnTheGains() {
    ringList->SetSelectIndex(-1);
    // Rows run from 0 to Normal() - 1, so from the last normal level on there is no row with that
    // index and the list goes to its end instead.
    if (lastShowLv >= Normal())
        ringList->SkipToEnd();
    else
        ringList->SkipToIndex(lastShowLv);
    // Up before the animation starts, because that may lower it at once; each path through
    // ShowAddAnimation lowers it at its own end, the level-up ones when the list stops scrolling.
    mask->SetActive(true);
    ShowAddAnimation();
}

void BattlePassAlert::StartTutorial() {
    mask->SetActive(true);
    // The list starts at its far end so that the scroll back to row 0 runs past the whole track.
    // The end of that scroll, seen in OnRingListMoveEnd, lowers the mask and starts the guide's
    // first step.
    ringList->SkipToEnd();
    BattlePassGuideAlert::PreLoad();
    guideAskedAt = Time::UnscaledNow();
    UIMgr::Instance()->ShowAlert<BattlePassGuideAlert>(
        AlertName::Alert_BattlePassGuide(),
        {this,
         [this](Ref<BattlePassGuideAlert> guide) {
             // Stored before the scroll can finish: OnRingListMoveEnd does nothing in the tutorial
             // while guideView is empty.
             guideView = guide;
             if (guide) guide->ShowGuide();
             const float waited = Time::UnscaledNow() - guideAskedAt;
             // The scroll starts no sooner than 0.8 seconds after the guide was asked for. A guide
             // that took 0.3 seconds leaves 0.5 to wait; one that took 1.2 scrolls at once.
             if (waited >= kGuideScrollWait)
                 ringList->MoveToIndex(0, true);
             else
                 DelayedCall(kGuideScrollWait - waited, {this, [this] { ringList->MoveToIndex(0, true); }});
         }},
        {.openAnimation = 1, .showBlackBgType = 1, .loadFailed = {this, [this](const std::string&) {
                                                                      TutorialNotBuilt();
                                                                  }}});
}

// Without its guide the tutorial cannot run: the window opens as on a later visit, with the mask and the back key given
// back, and the next opening teaches it.
void BattlePassAlert::TutorialNotBuilt() {
    // Cleared before OpenOnTheGains, or the end of a level-up scroll would be taken for the
    // tutorial's and leave by that branch.
    GameMgr::isBpGuide = false;
    ActivityData& data = PassData();
    data.SetActivityGuideState(kPassWindow, 0);
    data.SaveData();
    GuideNotBuilt();
    OpenOnTheGains();
}

// The guide hides home's side buttons as it is asked for and brings them back as it goes; one that never came brings
// them back here, or they stayed away after the pass had closed.
void BattlePassAlert::GuideNotBuilt() { ObserverMgr::notifyObserver("MainSceneUI_HideBtn", false, false); }

// ---- Drawing ----

void BattlePassAlert::UpdateView(int bpLv, int bpNum, bool isProgressStartAni, bool isBounsAni) {
    // There are three cases: below the last normal level, exactly at it, and past it.
    // isProgressStartAni draws the main bar empty so that the caller can fill it afterwards;
    // isBounsAni leaves the bank's bar as it is because its own animation is still to come.
    const int n = Normal();
    const ActivityTheme theme = BattlePassLook::Theme();
    const bool owned = Owned();
    if (bpLv < n) {
        lvObj->SetActive(true);
        lvTxt->SetTextStr(NumberU::GetPlainStr(bpLv));
        coinObj->SetActive(false);
        bonusProgress->node->SetActive(false);
        const BattlePassLook::Bar bar = BattlePassLook::WindowBar(bpLv, bpNum);
        progress->SetData(isProgressStartAni ? 0 : bar.current, bar.total);
        if (!isBounsAni) bonusProgress->SetData(0, ActivityMgr::BP_BONUS_COIN_COUNT);
    } else {
        lvObj->SetActive(false);
        coinObj->SetActive(true);
        coinTxt->SetTextStr(NumberU::GetHumenReadStr(ActivityMgr::bpLastCoinNum));
        bonusProgress->node->SetActive(true);
        if (bpLv == n) {
            if (!isBounsAni)
                bonusProgress->SetData(BattlePassLook::BankCoins(bpLv, bpNum), ActivityMgr::BP_BONUS_COIN_COUNT);
            // At the last normal level the main bar counts towards the next batch of coins: with a
            // step of 50, a count of 120 shows 20 of 50.
            progress->SetData(isProgressStartAni ? 0 : bpNum % Step(), Step());
        } else {
            // Past the last normal level there is nothing left to fill, so both bars stand full
            // and the main one shows a text in place of its numbers.
            if (!isBounsAni) bonusProgress->SetData(ActivityMgr::BP_BONUS_COIN_COUNT, ActivityMgr::BP_BONUS_COIN_COUNT);
            progress->SetData(Step(), Step());
            progress->SetProgressTxt("1002021");
        }
    }
    bonusTxt->SetTextStr(LanguageMgr::GetText(BattlePassLook::BonusCaption(bpLv, owned, theme)));
    bonusTxtTip->Init(BattlePassLook::BankTip(owned, theme), DirectionType::Up, nullptr);
    activateBtn->node->SetActive(!owned);
    activatedObj->SetActive(owned);
    // The lock stays on show for an owned ticket while its unlock is pending, so that ShowUnlock
    // still has something to open.
    if (bonusLockAni) bonusLockAni->node->SetActive(isUnlockTicket || !owned);
}

void BattlePassAlert::UpdateBonusProgress(int bpNum, float dur) {
    BarTo(bonusProgress, float(BattlePassLook::BankCoins(Normal(), bpNum)), dur, 0.1f);
}

void BattlePassAlert::RefreshView() {
    // Undoes the hiding in OnHelpClick; a window that is gone or already on show is left alone.
    if (IsDestroyed() || !node || node->ActiveSelf()) return;
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
    node->SetActive(true);
    ringList->Refresh();
}

void BattlePassAlert::ShowUnlockTicket() {
    isUnlockTicket = true;
    mask->SetActive(true);
    // The ticket is already owned by now, so UpdateView may have hidden the lock. It is put back
    // here for the unlock animation, which plays only from the last normal level on.
    if (PassData().BattlePassLv >= Normal() && bonusLockAni) bonusLockAni->node->SetActive(true);
}

void BattlePassAlert::ShowMask(const Payload&) { mask->SetActive(true); }
void BattlePassAlert::HideMask(const Payload&) { mask->SetActive(false); }
bool BattlePassAlert::IsMasked() const { return mask && mask->ActiveSelf(); }

// ---- Buttons ----

void BattlePassAlert::OnCloseBtn() {
    if (IsClosed()) return;
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
}

void BattlePassAlert::OnEscape() {
    // The back key does nothing while the mask is up, so it cannot close the window in the middle
    // of a masked animation or tutorial step.
    if (!IsMasked()) OnCloseBtn();
}

void BattlePassAlert::PreClose() {
    // Gives home's interface back; OnEnable and RefreshView took it away.
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
    BaseAlert::PreClose();
}

// The window hides itself behind the guide. During the tutorial the press moves the running guide
// to its third step; at other times it opens a guide of its own, which is handed this window.
void BattlePassAlert::OnHelpClick() {
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
    node->SetActive(false);
    if (GameMgr::isBpGuide) {
        if (guideView) guideView->ShowThirdGuide();
        return;
    }
    BattlePassGuideAlert::PreLoad();
    UIMgr::Instance()->ShowAlert<BattlePassGuideAlert>(
        AlertName::Alert_BattlePassGuide(),
        {this,
         [this](Ref<BattlePassGuideAlert> guide) {
             if (guide) guide->ShowNormal(this, false);
         }},
        {.openAnimation = 1, .showBlackBgType = 0, .loadFailed = {this, [this](const std::string&) {
                                                                      GuideNotBuilt();
                                                                      // The window was hidden before the guide was asked
                                                                      // for, so a failed load has to show it again or the
                                                                      // player would be left without either.
                                                                      RefreshView();
                                                                  }}});
}

void BattlePassAlert::OnBattlePassBtnClick() {
    if (Owned()) return;
    ringList->ResetAll();
    BattlePassBuyAlert::OpenFromThePass();
}

void BattlePassAlert::OnBonusBtnClick() {
    if (!Owned() && bonusLockAni) {
        bonusLockAni->SetTrigger("click");
        AudioMgr::PlaySound("MainScene/Lock_Swing");
    }
    // The bank stands at the screen's left edge: its tip's bubble is kept inside the screen, its arrow at the bank.
    if (bonusTxtTip->isOnShow)
        bonusTxtTip->Hide(false);
    else
        bonusTxtTip->ShowAdaptive(bonusBankBtn->node);
    ringList->ResetAll();
}

void BattlePassAlert::OnListDragBegin() {
    if (bonusTxtTip->isOnShow) bonusTxtTip->Hide();
    ringList->ResetAll();
}

void BattlePassAlert::OnRingListMoveEnd(int) {
    // The list reports the end of each scroll here, whatever began it. The tutorial is told apart
    // by the shared flag, a level-up by isLvUp, and other scrolls fall through without effect.
    if (GameMgr::isBpGuide) {
        if (!guideView) return;
        mask->SetActive(false);
        return ShowGuide();
    }
    if (!isLvUp) return;
    curShowLv = PassData().BattlePassLv;
    ringList->SetState(3);
    isLvUp = false;
    // AfterLevelUps held the two bands on bgStopRoot during the scroll. They go back to the moving
    // root first, and only then does ResetBgFrontOffset set their offsets for the new level.
    if (bgBack && bgMoveRoot) bgBack->SetParent(bgMoveRoot);
    if (bgFront && bgMoveRoot) bgFront->SetParent(bgMoveRoot);
    ResetBgFrontOffset(curShowLv, true);
    if (bgFrontEff) Tween::Fade(bgFrontEff, 0, 0.5f);
    mask->SetActive(false);
}

// ---- The tutorial's hand-off ----

void BattlePassAlert::ShowGuide() {
    const Ref<RingCell> first = ringList->GetItemAt(ringList->StartIndex());
    const Ref<BattlePassCell> row = first ? first->node->GetComponent<BattlePassCell>() : nullptr;
    if (!row || !guideView) return;
    // Set before the guide's first step is shown, so a click on the row already finds its handler.
    row->guideClickCallback = {this, &BattlePassAlert::OnFirstGuideClick};
    guideView->ShowFirstGuide(this, row->leftRoot, progressBtn->node, row->rightRoot);
}

void BattlePassAlert::OnFirstGuideClick(int state) {
    if (!GameMgr::isBpGuide || !guideView) return;
    // State 1 leads to the second step after 11/12 of a second, and guideView is tested again
    // because the guide may be gone by then. Any other state ends the tutorial.
    if (state == 1) {
        DelayedCall(11.0f / 12, {this, [this] {
                                     if (guideView) guideView->ShowSecondGuide();
                                 }});
        return;
    }
    guideView->ShowGuideEnd();
    GameMgr::isBpGuide = false;
}

void BattlePassAlert::OnDestroy() {
    // The flag belongs to GameMgr and outlives the window, so a tutorial broken off by closing
    // must not leave it set.
    GameMgr::isBpGuide = false;
    if (listening) {
        ObserverMgr::RemoveObserver("ShowBattlePassMask", {this, &BattlePassAlert::ShowMask});
        ObserverMgr::RemoveObserver("HideBattlePassMask", {this, &BattlePassAlert::HideMask});
    }
    // This tween loops without end, so it is stopped here explicitly.
    if (boxFirstAniTween) boxFirstAniTween.Kill();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kPassWindow);
    ObserverMgr::notifyObserver("Coin_ShowChange");
    ObserverMgr::notifyObserver("Life_ShowChange");
    PlayerData::SaveCoinAndItem();
    BaseAlert::OnDestroy();
}

// ---- What was gained since the last opening ----

float BattlePassAlert::BarTo(const Ref<ProgressEx>& bar, float value, float fullTime, float minTime) {
    // The returned time is what FillToTop waits for, so a missing bar still answers with the full
    // time and the sequence keeps its rhythm.
    if (!bar) return fullTime;
    return bar->SetProgress(int(value), true, fullTime, minTime);
}

void BattlePassAlert::Punch(std::initializer_list<Ref<Node>> parts) {
    for (const Ref<Node>& part : parts) {
        if (!part) continue;
        const Vec3 rest = part->LocalScale();
        // Squashes the part to 0.9 of its width and 1.1 of its height and back. The two yoyo loops
        // of 1/30 second end at the scale it had before.
        Tween::Scale(part, Vec3(rest.x * 0.9f, rest.y * 1.1f, rest.z), 1.0f / 30).SetLoops(2, LoopType::Yoyo);
    }
    for (const Ref<Node>& effect : {progressEff, progressNumEff}) {
        if (!effect) continue;
        // Switched off first so that each punch activates the effect anew, even when it is still
        // on from the level before.
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

Routine BattlePassAlert::FillToTop(int top, Ref<Node> beside, float settle) {
    const float t = BarTo(progress, float(top), 0.4f, 0.2f);
    // The hit sounds 0.1 seconds before the bar is full: a fill of 0.4 waits 0.3, plays the sound,
    // waits 0.1 and then punches. The max covers fills shorter than 0.1.
    co_await Seconds(std::max(t - 0.1f, 0.0f));
    AudioMgr::PlaySound("MainScene/Prop_Hit3");
    co_await Seconds(0.1f);
    Punch({progress->node, beside});
    co_await Seconds(settle);
}

// Chooses the animation by the levels gained, and the order of the tests matters. With 30 normal
// levels, 30 to 31 only tops up the bank, 29 to 30 fills one bar and goes on to the bank, and 12
// to 15 fills three bars. With no level gained, only the count moves, in the bank or on the bar.
void BattlePassAlert::ShowAddAnimation() {
    const int lv = PassData().BattlePassLv, num = PassData().BattlePassNum;
    const int n = Normal();
    const int gained = lv - lastShowLv;
    if (gained == 0 && num == lastShowNum) {
        mask->SetActive(false);
        return StartUnlockTicket();
    }
    if (gained == 1 && lv > n) return PlayOverMaxProgress(ActivityMgr::bpBonusTargetNum);
    if (gained == 1) return void(StartRoutine(PlayOneFullProgress(lv == n)));
    if (gained >= 2) return void(StartRoutine(PlayMoreFullProgress(lv == n)));
    if (lv >= n) return PlayOverMaxProgress(num);
    BarTo(progress, float(num), 0.58f, 0.5f);
    StartUnlockTicket();
    mask->SetActive(false);
}

Routine BattlePassAlert::PlayOneFullProgress(bool isMax) {
    const int lv = PassData().BattlePassLv, num = PassData().BattlePassNum;
    // Read while the bar still shows the old level; UpdateView replaces the maximum with the new
    // level's.
    const int top = progress->MaxValue();
    co_await Seconds(0.5f);
    co_await FillToTop(top, lvObj, 0.1f);
    UpdateView(lv, num, true, isMax);
    StartUnlockTicket();
    // On reaching the last normal level the bar stays empty here, because AfterLevelUps calls
    // PlayOverMaxProgress, which fills it from the count.
    BarTo(progress, isMax ? 0.0f : float(num), 0.58f, 0.5f);
    co_await AfterLevelUps(isMax);
}

Routine BattlePassAlert::PlayMoreFullProgress(bool isMax) {
    const int lv = PassData().BattlePassLv, num = PassData().BattlePassNum;
    const int n = Normal();
    const int addLv = lv - lastShowLv;
    // Holds the maximum of the bar on show and moves on with each level. From level 3 to 5 the
    // first pass fills level 3's bar and draws level 4 empty with its row's goal as the new top;
    // the second fills that and draws level 5 with the present count.
    int top = progress->MaxValue();
    co_await Seconds(0.5f);
    for (int i = 0; i < addLv; ++i) {
        co_await NextFrame();
        // The last of the levels gained, one past the normal levels, fills without the hit and the punch.
        if (i == addLv - 1 && lv == n + 1) {
            BarTo(progress, float(top), 0.4f, 0.2f);
            UpdateView(lv, num, true, isMax);
            continue;
        }
        co_await FillToTop(top, lvObj, 0.02f);
        if (i < addLv - 1) {
            const int reached = lastShowLv + i + 1;
            if (reached < n) {
                const BattlePassVo* row = ActivityMgr::GetBattlePassVo(reached);
                // A level without a row keeps the previous maximum, so the next fill still has a
                // target.
                top = row ? row->GoalNumber : top;
                UpdateView(reached, 0, true, isMax);
            } else {
                UpdateView(lv, num, true, isMax);
            }
        } else {
            UpdateView(lv, num, true, isMax);
            BarTo(progress, isMax ? 0.0f : float(num), 0.58f, 0.5f);
        }
    }
    StartUnlockTicket();
    co_await AfterLevelUps(isMax);
}

// The trail to the row first reached, the band's glow, and the scroll to the new level.
Routine BattlePassAlert::AfterLevelUps(bool isMax) {
    // The trail is given 0.5 seconds and the scroll starts after 0.3 + 0.85 = 1.15, so a trail
    // that loads promptly lands before the row begins to move.
    FlyUnlockLvTrial(lastShowLv, 0.5f);
    if (bgStopRoot) {
        if (bgBack) bgBack->SetParent(bgStopRoot);
        if (bgFront) bgFront->SetParent(bgStopRoot);
    }
    co_await Seconds(0.3f);
    if (bgFrontEff) Tween::Fade(bgFrontEff, 1, 0.5f);
    co_await Seconds(0.85f);
    StartLevelUpScroll();
    if (isMax) {
        // Leaves time for the scroll to the list's end before the bank's own animation begins.
        co_await Seconds(0.8f);
        PlayOverMaxProgress(PassData().BattlePassNum);
    }
    ShowIfPresent(progressEff, false);
    ShowIfPresent(progressNumEff, false);
}

void BattlePassAlert::StartLevelUpScroll() {
    // Set before the scroll starts, since OnRingListMoveEnd needs it to recognise this scroll,
    // finish the level-up and lower the mask.
    isLvUp = true;
    const int lv = PassData().BattlePassLv;
    float distance = ringList->GetContentPosOffset(lastShowLv > 1 ? lastShowLv - 1 : lastShowLv, 0);
    if (lv < Normal()) {
        ringList->MoveToIndex(lv, true);
    } else {
        // At the end of the list the band travels 500 further, matching the 500 that
        // ResetBgFrontOffset takes off there. Offsets of 1200 for the old row and 300 for the last
        // give 1200 + 500 - 300 = 1400.
        distance += 500 - ringList->GetContentPosOffset(Normal() - 1, 0);
        ringList->MoveToEnd(true);
    }
    if (distance > 0 && bgFront) {
        const Vec2 top = bgFront->OffsetMax();
        const Ref<Node> band = bgFront;
        Tween::Float(top.y, top.y - distance, 0.35f, {band, [band, top](float y) { band->SetOffsetMax({top.x, y}); }})
            .SetEase(Ease::InOutQuad)
            .SetLink(Ref<Object>(band.Get()));
    }
}

void BattlePassAlert::ResetBgFrontOffset(int idx, bool isMove) {
    if (!bgFront) return;
    const int n = Normal();
    // From the last normal level on there is no row of that index, so the last row is used and the
    // band's edge set 500 below its start: -6000 becomes -6500. A row that is not cached counts as
    // 0.
    const RingList::CachePosition* row = ringList->GetItemCacheInfo(idx < n ? idx : n - 1);
    const float y = row ? row->startY : 0;
    bgFront->SetOffsetMin({0, 0});
    bgFront->SetOffsetMax({0, idx < n ? y : y - 500});
    if (isMove && bgBack) {
        bgBack->SetOffsetMin({0, 0});
        bgBack->SetOffsetMax({0, 1000});
    }
}

// The position is in the local space of rootObj, or of the window's node without one, so callers
// convert with the same choice of root. The callback runs on failure too, with null, and must test
// for it.
void BattlePassAlert::SpawnEffect(std::string_view path, Vec3 at, Callback<Ref<Node>> then) {
    AddNeedUnloadPath(path);
    const Ref<Node> root = rootObj ? rootObj : node;
    ResU::Instantiate(path, root, {this, [at, then](const std::string& made_path, Ref<Node> made) {
                                       if (!made) {
                                           ResU::UnloadAsset(made_path);
                                           return then(nullptr);
                                       }
                                       made->SetLocalScale(1);
                                       made->SetLocalPosition(at);
                                       made->SetActive(true);
                                       then(made);
                                   }});
}

void BattlePassAlert::FlyUnlockLvTrial(int idx, float dur) {
    const Ref<Node> root = rootObj ? rootObj : node;
    const Vec3 start = root->InverseTransformPoint(lvObj->Position());
    SpawnEffect(kTrail, start,
                {this, [this, idx, dur, root, start](Ref<Node> trail) {
                     // Without its trail the lock is not opened; the rows still redraw when the list has scrolled.
                     if (!trail) return;
                     // The row is looked up once the trail has loaded, not when it was asked for.
                     // If the list has no such row, the trail ends where it began, and the hit and
                     // the redraw still follow.
                     const Ref<RingCell> target = ringList->GetItemAt(idx);
                     const Ref<BattlePassCell> row = target ? target->node->GetComponent<BattlePassCell>() : nullptr;
                     const Vec3 end =
                         row && row->lockLine ? root->InverseTransformPoint(row->lockLine->node->Position()) : start;
                     // Half of the way across at the starting height, so the trail sets off
                     // sideways and then bends. From (0, 0) to (200, -400) the control is (100, 0)
                     // and the midpoint (100, -100).
                     const Vec3 control{start.x + (end.x - start.x) * 0.5f, start.y, start.z};
                     Tween::Float(
                         0, 1, dur,
                         {trail, [trail, start, control,
                                  end](float s) { trail->SetLocalPosition(QuadraticAt(start, control, end, s)); }})
                         .SetLink(Ref<Object>(trail.Get()))
                         .OnComplete({this, [this, end] {
                                          SpawnEffect(kRowHit, end, {this, [this](Ref<Node> hit) {
                                                                         if (hit) {
                                                                             const Ref<Canvas> own =
                                                                                 hit->GetOrAddComponent<Canvas>();
                                                                             own->SetOverrideSorting(true);
                                                                             own->SetSortingOrder(kRowHitOrder);
                                                                         }
                                                                         // Outside the test, so the rows change state even
                                                                         // when the hit effect could not be made.
                                                                         ringList->SetState(2);
                                                                     }});
                                      }});
                 }});
}

void BattlePassAlert::FlyUnlockBonusTrial(float dur) {
    const Ref<Node> root = rootObj ? rootObj : node;
    // UpdateView shows either the level or the coin label, and the trail leaves from the one on
    // show.
    const Vec3 start = root->InverseTransformPoint((lvObj->ActiveSelf() ? lvObj : coinObj)->Position());
    const Vec3 end = root->InverseTransformPoint(safeBoxObj->Position());
    SpawnEffect(kTrail, start, {this, [this, dur, start, end](Ref<Node> trail) {
                                    if (!trail) return;
                                    const Vec3 control{start.x + (end.x - start.x) * 0.5f, start.y, start.z};
                                    auto landed = std::make_shared<bool>(false);
                                    Tween::Float(0, 1, dur,
                                                 {trail,
                                                  [this, trail, start, control, end, landed](float s) {
                                                      trail->SetLocalPosition(QuadraticAt(start, control, end, s));
                                                      // The hit comes at nine tenths of the way, just
                                                      // before the trail arrives. The exchange lets only
                                                      // the first such frame through; later ones find the
                                                      // flag already true and return.
                                                      if (s < 0.9f || std::exchange(*landed, true)) return;
                                                      SpawnEffect(kSafeHit, end, {this, [this](Ref<Node>) {
                                                                                      if (safeBox)
                                                                                          safeBox->SetTrigger("jump");
                                                                                  }});
                                                  }})
                                        .SetLink(Ref<Object>(trail.Get()));
                                }});
}

// Counts the batches completed by the difference of two whole divisions, not by the amount gained.
// With a step of 50, going from 30 to 120 passes 50 and 100: 120 / 50 - 30 / 50 = 2 batches, and
// the bar then ends at 120 % 50 = 20.
void BattlePassAlert::PlayOverMaxProgress(int bpNum) {
    const int addLv = bpNum / Step() - lastShowNum / Step();
    const int num = PassData().BattlePassNum % Step();
    if (addLv == 1) return void(StartRoutine(PlayOneFullProgressMax(num)));
    if (addLv >= 2) return void(StartRoutine(PlayMoreFullProgressMax(addLv, num)));
    BarTo(progress, float(num), 0.58f, 0.5f);
    StartUnlockTicket();
    mask->SetActive(false);
    DelayedCall(1, {this, [this] { ShowFirstBonusAni(); }});
}

Routine BattlePassAlert::PlayOneFullProgressMax(int num) {
    const int lv = PassData().BattlePassLv;
    const int top = progress->MaxValue();
    co_await Seconds(0.5f);
    co_await FillToTop(top, coinObj, 0.02f);
    FlyUnlockBonusTrial(0.7f);
    // As long as the trail's flight, so the bank's bar starts to rise when the coins arrive.
    co_await Seconds(0.7f);
    // The division comes first, so only whole batches pay. With a step of 50 and 100 coins a
    // batch, a shown count of 70 gives (70 + 50) / 50 * 100 = 200.
    bonusProgress->SetProgress((lastShowNum + Step()) / Step() * ActivityMgr::bpLastCoinNum, 0.3f);
    co_await Seconds(0.3f);
    UpdateView(lv, PassData().BattlePassNum, true, false);
    // Past the last normal level UpdateView has just drawn the bar full, and filling it to the
    // remainder would take it back.
    if (lv <= Normal()) BarTo(progress, float(num), 0.58f, 0.5f);
    StartUnlockTicket();
    mask->SetActive(false);
    co_await Seconds(0.7f);
    ShowFirstBonusAni();
    co_await Seconds(0.3f);
    ShowIfPresent(progressEff, false);
    ShowIfPresent(progressNumEff, false);
}

Routine BattlePassAlert::PlayMoreFullProgressMax(int addLv, int num) {
    const int lv = PassData().BattlePassLv;
    co_await Seconds(0.5f);
    const int top = progress->MaxValue();
    for (int i = 0; i < addLv; ++i) {
        co_await NextFrame();
        co_await FillToTop(top, coinObj, 0.02f);
        FlyUnlockBonusTrial(0.7f);
        if (i < addLv - 1) {
            // The bank's bar rises once for all batches together, started by the first and delayed
            // by its trail's flight. Three batches take 2 * 0.72 + 1 = 2.44 seconds, so the bar
            // keeps rising while the later trails fly.
            if (i == 0) {
                const int coins = (lastShowNum + addLv * Step()) / Step() * ActivityMgr::bpLastCoinNum;
                const float time = float(addLv - 1) * 0.72f + 1;
                DelayedCall(0.7f, {this, [this, coins, time] { bonusProgress->SetProgress(coins, time); }});
            }
            // Empties the bar for the next batch without waiting for this one's trail; only the
            // last batch waits out the whole flight before the final numbers are drawn.
            progress->SetData(0, Step());
            co_await Seconds(0.3f);
        } else {
            co_await Seconds(0.7f);
            UpdateView(lv, PassData().BattlePassNum, true, false);
            if (lv <= Normal()) BarTo(progress, float(num), 0.58f, 0.5f);
        }
    }
    StartUnlockTicket();
    mask->SetActive(false);
    co_await Seconds(1);
    ShowFirstBonusAni();
    ShowIfPresent(progressEff, false);
    ShowIfPresent(progressNumEff, false);
}

void BattlePassAlert::ShowFirstBonusAni() {
    const int lv = PassData().BattlePassLv;
    // The safe jumps only when a level was gained since the last opening and the bank has been
    // reached; more coins at the same level do not start it.
    if (!(lastShowLv < lv && lv >= Normal()) || !safeBox) return;
    // A second call replaces the loop, so two of them never trigger the safe at once.
    if (boxFirstAniTween) boxFirstAniTween.Kill();
    auto armed = std::make_shared<bool>(true);
    const Ref<Animator> box = safeBox;
    boxFirstAniTween = Tween::Float(0, 1.8f, 1.8f,
                                    {box,
                                     [box, armed](float v) {
                                         // Each loop of 1.8 seconds gives at most one jump: the
                                         // flag is set again in the first second and spent by the
                                         // first frame past 1.78.
                                         if (v < 1) *armed = true;
                                         if (v > 1.78f && std::exchange(*armed, false)) box->SetTrigger("jump");
                                     }})
                           .SetLoops(-1)
                           .SetLink(Ref<Object>(this));
}

// ---- The ticket's unlock after a purchase ----

void BattlePassAlert::StartUnlockTicket() {
    // Called at the end of each gain animation, it does nothing unless an unlock is pending. The
    // flag is cleared 0.5 + 0.7 = 1.2 seconds later, in UpdateAfterUnlock.
    if (!isUnlockTicket) return;
    DelayedCall(0.5f, {this, [this] { ShowUnlock(); }});
}

void BattlePassAlert::ShowUnlock() {
    if (PassData().BattlePassLv >= Normal() && bonusLockAni) {
        bonusLockAni->SetTrigger("unlock");
        AudioMgr::PlaySound("Common/Lock_Open");
    }
    // The rows get their state on any level, while the bank's lock above is animated only from the
    // last normal level on.
    ringList->SetState(1);
    DelayedCall(0.7f, {this, [this] { UpdateAfterUnlock(); }});
}

void BattlePassAlert::UpdateAfterUnlock() {
    // Cleared so that the unlock is not started again and rows made later are not given it as
    // pending.
    isUnlockTicket = false;
    // Below the bank the lock opens without its animation, but it goes all the same: the bank is the player's now.
    if (bonusLockAni && (PassData().BattlePassLv >= Normal() || Owned())) bonusLockAni->node->SetActive(false);
    mask->SetActive(false);
}
