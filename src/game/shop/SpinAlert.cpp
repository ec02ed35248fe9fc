/*
 * Runs the wheel's window around the spin itself: opening, buttons, lamps, countdown and closing.
 * The first enable loads the table and fills the view, and later enables go to ResumeAfterHiding
 * instead. The button shown follows from the saved count of today's spins and from whether a video
 * is loaded, and is worked out again when a video arrives. isPlaying is the shared lock: while a
 * spin or the closing animation holds it, clicks to spin or close and button updates are dropped.
 * Closing therefore settles rewards and assets first, and only then raises the lock and animates.
 */
#include "game/shop/SpinAlert.h"

#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <cmath>

// REQUIRED links are used without a null test, while OPTIONAL ones are tested at each use. Moving
// a link from the first kind to the second means adding those tests. Entries inside the two lists
// are tested one by one even though the lists are required.
FIELDS(SpinAlert, REQUIRED(spinItemList), REQUIRED(progressList), REQUIRED(tfSpin), REQUIRED(closeBtn),
       REQUIRED(startSpinBtn), REQUIRED(freeSpinBtn), REQUIRED(startSpinGrayBtn), REQUIRED(getRewardBtn),
       REQUIRED(spinGrayBtn), OPTIONAL(startSpinBtn_B), OPTIONAL(btnB_LoadingIcon), OPTIONAL(btnB_ReadyIcon),
       OPTIONAL(txtAdBtn), OPTIONAL(txtAdBtn_B), OPTIONAL(txtAdGrayBtn), REQUIRED(txtTimeCount),
       LEFT_OUT(txtTimeCountdown,
                "the wheel's reset countdown is written into txtTimeCount; no step drives a second countdown"),
       REQUIRED(lightAnimator).Clips("Start", "End", "Idle"), REQUIRED(pointAnimator).Clips("Start", "End"),
       REQUIRED(rewardAni).Clips("show", "disappear"), OPTIONAL(rewardBlurObj), OPTIONAL(innerBlurObj),
       REQUIRED(rewardTran), OPTIONAL(jackPotEffect), OPTIONAL(bgEff), REQUIRED(rewardBoxRoot), OPTIONAL(giftBoxBtn),
       OPTIONAL(rewardBoxContentTip), REQUIRED(flyRoot), HANDLER(OnClickSpin), HANDLER(OnClickSpin_B),
       HANDLER(OnGetRewardBtnClick), HANDLER(OnGiftBoxClick));

namespace {

constexpr int N = SpinConfig::SPIN_AD_PALY_COUNT;
constexpr float kBoxScale = 0.25f;
// The fade takes about 0.083 s and the close waits about 0.117 s, so the animation has finished
// before the window is taken away.
constexpr float kCloseFade = 1.0f / 12;
constexpr float kCloseDelay = 7.0f / 60;

// A reference to the player's own record: changes through it count at once, but SaveData must
// follow to keep them.
SpinData& Data() { return PlayerData::GetSpinData(); }

Ref<ADMgr> Ads() { return ADMgr::Instance(); }

}

// --- Opening. ---

void SpinAlert::OnEnable() {
    BaseAlert::OnEnable();
    // Only the first enable sets the window up. A repeat would count another opening and reset the
    // box flags in the middle of a spin.
    if (std::exchange(opened, true)) return ResumeAfterHiding();
    const int64_t now = TimeU::Now();
    // The boundary is taken once, at opening, and the countdown measures against this stored value
    // from then on.
    resetTime = SpinData::NextPeriodStart(now);
    lastResetSecond = -1;
    if (bgEff) bgEff->SetActive(!DeviceU::IsLowDevice());
    closeBtn->node->SetActive(true);
    if (!boxSpine && boxResPath.empty()) {
        boxResPath = ResU::Instantiate(kBoxPath, rewardBoxRoot, {this, [this](const std::string& path, Ref<Node> box) {
                                                                     if (!box) {
                                                                         ResU::UnloadAsset(path);
                                                                         if (boxResPath == path) boxResPath.clear();
                                                                         return;
                                                                     }
                                                                     boxSpine = box;
                                                                     box->SetLocalPosition(Vec3(0));
                                                                     box->SetLocalScale(Vec3(kBoxScale));
                                                                 }});
    }
    SpinData& data = Data();
    data.lastOpenTime = now;
    ++data.todayOpenSpinCount;
    data.SaveData();
    isShowBoxReward = isGetBoxReward = isRewardBoxShow = false;
    // Must come before the box rewards are parsed, since it loads the wheel that BoxRewardText
    // reads from.
    FillSpinData();
    StartIdleSway();
    boxRewardCfg = RewardConfigSet::ParseStr(wheel.BoxRewardText());
    if (rewardBoxContentTip)
        rewardBoxContentTip->Init(boxRewardCfg, false, DirectionType::RightUp, giftBoxBtn ? giftBoxBtn->node : node);
    RefreshBoxTip();
    RefreshCountdown(true);
}

void SpinAlert::OnStart() {
    BaseAlert::OnStart();
    started = true;
    if (const Ref<ADMgr> ads = Ads(); ads && !listensForVideo) {
        ads->AddVidioAdLoadDele({this, &SpinAlert::OnVideoLoaded});
        listensForVideo = true;
    }
    // A return type set before the start was only stored by SetReturnType, so its spin begins
    // here. One set later spins from SetReturnType itself.
    if (m_spinReturnType != SpinReturnType::Normal) OnClickSpin();
}

void SpinAlert::SetReturnType(SpinReturnType type) {
    m_spinReturnType = type;
    if (started && type != SpinReturnType::Normal) OnClickSpin();
}

void SpinAlert::FillSpinData() {
    wheel = SpinWheel::FromTable();
    // Rows and segments are paired by index, and row 0 is the jackpot. If the counts differ, the
    // surplus on either side is skipped and the mismatch is logged below.
    for (size_t i = 0; i < spinItemList.size(); ++i) {
        if (i < wheel.spinRewardVos.size() && spinItemList[i]) spinItemList[i]->InitUI(wheel.spinRewardVos[i], i == 0);
    }
    if (wheel.spinRewardVos.size() != spinItemList.size())
        DebugEx::LogErrorFormat("SpinAlert: {0} segments for {1} weighted rows", spinItemList.size(),
                                wheel.spinRewardVos.size());
    ShowProgress();
    UpdateButton();
    spinReward.reset();
}

void SpinAlert::RefreshBoxTip() {
    if (!rewardBoxContentTip) return;
    // The number is the spins still to go before the box: with six in a period and two taken, it
    // is 4.
    rewardBoxContentTip->SetDescTxt(
        LanguageMgr::GetFormatTextByCount(N - Data().todayAdSpinCount, "2004008", "2004009", "2004099"));
}

// --- Buttons. ---

bool SpinAlert::IsVideoMissing() const {
    const Ref<ADMgr> ads = Ads();
    return !(ads && ads->IsRewardAdLoaded()) && !DebugMgr::IsSpinAdDebug;
}

// The order of the tests matters. A spent period wins over everything, and the free spin comes
// before the video test, so with 0 spins the answer is 2 even when no video is loaded. With 3
// spins it is 1 or 3, depending on the video. State 4 is never returned here; the spin sets it
// directly once its reward has been shown.
int SpinAlert::ButtonState() const {
    const int spins = Data().todayAdSpinCount;
    if (spins >= N) return 6;
    if (spins == 0) return 2;
    return IsVideoMissing() ? 3 : 1;
}

void SpinAlert::SetButtonState(int state) {
    startSpinBtn->node->SetActive(state == 1);
    freeSpinBtn->node->SetActive(state == 2);
    startSpinGrayBtn->node->SetActive(state == 3 || state == 6);
    getRewardBtn->node->SetActive(state == 4);
    spinGrayBtn->node->SetActive(state == 5);
    if (startSpinBtn_B) startSpinBtn_B->node->SetActive(false);
}

void SpinAlert::UpdateButton() {
    // A video may finish loading in the middle of a spin; without this return it would replace the
    // grey or collect button that the spin has set.
    if (isPlaying) return;
    const bool missing = IsVideoMissing();
    const std::string label = missing ? "1002012" : "1001013";
    for (const Ref<TextLabelEx>& text : {txtAdBtn, txtAdBtn_B, txtAdGrayBtn}) {
        if (text) text->SetTextId(label);
    }
    if (btnB_LoadingIcon) btnB_LoadingIcon->SetActive(missing);
    if (btnB_ReadyIcon) btnB_ReadyIcon->SetActive(!missing);
    SetButtonState(ButtonState());
    RefreshCountdown(true);
    RefreshBoxTip();
}

void SpinAlert::OnVideoLoaded() { UpdateButton(); }

// --- Lamps. ---

void SpinAlert::ShowProgress() {
    // Lamps below the count are lit: after 3 spins, lamps 0, 1 and 2. A spin is counted when the
    // wheel starts, but its lamp is lit separately, when the reward reaches it.
    for (int i = 0; i < int(progressList.size()); ++i) SetProgressItem(i, i < Data().todayAdSpinCount);
}

void SpinAlert::SetProgressItem(int index, bool lit) {
    if (index < 0 || index >= int(progressList.size()) || !progressList[size_t(index)]) return;
    const Ref<Node> lamp = progressList[size_t(index)];
    const bool last = index == int(progressList.size()) - 1;
    if (const Ref<Image> image = lamp->GetComponent<Image>()) {
        const std::string_view name = lit ? (last ? "LightBig" : "Light") : (last ? "DarkBig" : "Dark");
        ResU::LoadSpriteFromAtlas(image, "SpinAlert", name);
    }
    if (const Ref<TextLabelEx> text = lamp->GetComponentInChildren<TextLabelEx>()) {
        text->SetOutlineColorType(lit ? LabelColorType::Outline31_SpinProgressOutline_On
                                      : LabelColorType::Outline2_AlertText_Normal);
    }
}

// --- Countdown and idle sway. ---

void SpinAlert::RefreshCountdown(bool force) {
    const int64_t seconds = SpinWheel::SecondsLeft(resetTime, TimeU::Now());
    // OnUpdate asks every frame, so the text is rebuilt only when the second changes. Forced calls
    // write it regardless.
    if (!force && seconds == lastResetSecond) return;
    lastResetSecond = seconds;
    txtTimeCount->SetTextLocalizeStr(LanguageMgr::GetFormatText("2004098", {SpinWheel::ClockText(seconds)}));
}

void SpinAlert::StartIdleSway() {
    // The sway is centred on the angle the wheel has now, which after a spin is the segment it
    // landed on.
    idleStartAngle = tfSpin->LocalAngle();
    idleSpeed = kSwaySpeed;
    // The tween serves only as an endless ticker, and its value is ignored. Each call moves the
    // wheel by 0.05, so going from the centre to the edge at 5 takes about 100 calls, and the sign
    // flips at either edge.
    idleTween = Tween::Float(0, 1, 1,
                             {this,
                              [this](float) {
                                  const float angle = tfSpin->LocalAngle() + idleSpeed;
                                  tfSpin->SetLocalAngle(angle);
                                  if (angle >= idleStartAngle + kSwayRange) idleSpeed = -kSwaySpeed;
                                  if (angle <= idleStartAngle - kSwayRange) idleSpeed = kSwaySpeed;
                              }})
                    .SetLoops(Tween::kEndless)
                    .SetTarget(tfSpin);
}

// Rotate calls this before it turns the wheel, because both tweens write the same angle.
void SpinAlert::StopIdleSway() {
    idleTween.Kill();
    idleTween = nullptr;
}

void SpinAlert::OnUpdate() { RefreshCountdown(false); }

void SpinAlert::OnGiftBoxClick() {
    if (!rewardBoxContentTip) return;
    DelayedCall(0.14f, {this, [this] {
                            // Tested again because the tip may have gone during the delay.
                            if (rewardBoxContentTip)
                                rewardBoxContentTip->ToggleShow(giftBoxBtn ? giftBoxBtn->node : node);
                        }});
}

// --- Closing. ---

void SpinAlert::OnEscape() {
    // The close button's visibility doubles as the permission to leave: a spin hides it, so the
    // back key does nothing until it is shown again.
    if (closeBtn->node->ActiveSelf()) OnCloseBtn();
}

void SpinAlert::OnCloseBtn() {
    if (isPlaying || IsClosed()) return;
    if (m_spinReturnType == SpinReturnType::Normal) isNextAutoPop = true;
    // Has to run before CloseAnimated, which sets isPlaying; with that set, OnClickClose returns
    // at once and would settle nothing.
    OnClickClose();
    const SpinReturnType returnType = m_spinReturnType;
    CloseAnimated(true);
    // What comes next must not hang on the window.
    Delay(kCloseDelay, Unowned([returnType] {
              if (returnType == SpinReturnType::CoinStoreMain) {
                  const Ref<MainScene> home = MainScene::Instance();
                  if (home && home->mainSceneBottomUI) home->mainSceneBottomUI->OnShopBtnClik();
              } else if (returnType == SpinReturnType::CoinStore) {
                  const ResQueuePtr queue = ResQueueU::GetQueue();
                  CoinStoreAlert::PreLoad(*queue);
                  UIMgr::Instance()->ShowAlert<CoinStoreAlert>(
                      kCoinStoreKey, Unowned([](Ref<CoinStoreAlert> shop) { shop->TakeCloseActionFromTheWheel(); }),
                      {.openAnimation = 0, .queue = queue});
              }
              // Runs for every return type, including Normal, which opens nothing.
              RefreshSpinData();
          }));
}

// The window shrinks and fades before it goes; meanwhile nothing in it answers.
void SpinAlert::CloseAnimated(bool removeBlackBg) {
    isPlaying = true;
    if (const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>()) Tween::Fade(group, 0, kCloseFade);
    Tween::Scale(node, 0.7f, kCloseFade);
    DelayedCall(kCloseDelay, {this, [this, removeBlackBg] {
                                  if (removeBlackBg)
                                      OnCloseBtn_RemoveBlackBg();
                                  else
                                      OnCloseBtn_KeepBlackBg();
                              }});
}

void SpinAlert::OnClickClose() {
    if (isPlaying) return;
    // Pays a box that is due but not yet granted, so closing early does not lose it.
    // GrantBoxRewards sets isGetBoxReward, which keeps it from being paid twice.
    if (isShowBoxReward && !isGetBoxReward) GrantBoxRewards();
    // GrantBox empties the path when it passes the box on, so there is then nothing to unload
    // here. The exchange likewise keeps OnDestroy from unloading the same path again.
    if (!boxResPath.empty()) ResU::UnloadAsset(std::exchange(boxResPath, {}));
    if (boxSpine) Destroy(std::exchange(boxSpine, nullptr));
    // Left out when the box has been sent flying to the main scene.
    if (!isRewardBoxShow) ObserverMgr::notifyObserver("Coin_ShowChange");
    ObserverMgr::notifyObserver("Life_ShowReward");
    ObserverMgr::notifyObserver("UpdateActiveBtn");
}

void SpinAlert::RefreshSpinData() { PlayerData::RefreshSpinData(); }

void SpinAlert::OnDestroy() {
    if (listensForVideo) {
        if (const Ref<ADMgr> ads = Ads()) ads->RemoveVidioAdLoadDele({this, &SpinAlert::OnVideoLoaded});
        listensForVideo = false;
    }
    if (!boxResPath.empty()) ResU::UnloadAsset(std::exchange(boxResPath, {}));
    // Still set only if the window goes before the reward's flight has ended, as the flight
    // unloads it on arrival.
    if (!singleRewardPath.empty()) ResU::UnloadAsset(std::exchange(singleRewardPath, {}));
    BaseAlert::OnDestroy();
}
