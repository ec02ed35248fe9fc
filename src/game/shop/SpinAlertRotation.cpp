#include "game/shop/SpinAlert.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "game/ads/ADMgr.h"
#include "game/core/BezierU.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/shop/GoldShopMgr.h"
#include "game/ui/widgets/ButtonEx.h"

#include <cmath>

namespace {

constexpr int kSpinsPerPeriod = SpinConfig::SPIN_AD_PALY_COUNT;
// The parts of a period that pay once, as the settled runs note them with the period's end.
constexpr int kFreeSpinPart = 1, kBoxPart = kSpinsPerPeriod + 1;

// The end of the eight-hour period that the clock stands in, which a spin now is of.
int64_t EndOfThePeriod() { return SpinData::PeriodStart(TimeU::Now()) + SpinData::kPeriodHours * TimeU::kMsPerHour; }
constexpr float kSegment = 45;
constexpr float kFlyTime = 1.2f;

SpinData& Record() { return PlayerData::GetSpinData(); }

void LogCoins(const RewardConfig& reward) {
    if (reward.itemId == ItemId::GoldCoin)
        EventMgr::RuvEvent2("Coin_Acquire", "K3", Format("{0}_{1}", ItemId::GoldCoin, reward.rewardCount));
}

// The angle's segment, with the angle taken in 0 ... 360.
int SegmentOf(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < 0) a += 360;
    return int(std::floor(a / kSegment));
}

}

// --- Starting a spin. ---

void SpinAlert::LogAdSpin(std::string_view format) const {
    const std::string value = Format(format, Record().todayAdSpinCount + 1);
    EventMgr::RuvEvent2("Ads_Spin", "K1", value);
    if (m_spinReturnType != SpinReturnType::Normal) EventMgr::RuvEvent2("Ads_Spin", "K2", value);
}

void SpinAlert::OnClickSpin() {
    if (isPlaying || isWaitingVideo || Record().todayAdSpinCount >= kSpinsPerPeriod) return;
    const bool free = Record().todayAdSpinCount == 0;
    if (free || DebugMgr::IsSpinAdDebug) {
        if (free) LogAdSpin("Ads_{0}_show");
        if (rewardBoxContentTip) rewardBoxContentTip->Hide(false);
        return StartRotate(true);
    }
    LogAdSpin("Ads_{0}_show");
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (!ads || !ads->IsRewardAdLoaded()) return UpdateButton();
    if (rewardBoxContentTip) rewardBoxContentTip->Hide(false);
    // The spin turns on the wheel, which stays until the advert has answered; a wheel destroyed meanwhile has used no
    // spin.
    isWaitingVideo = ads->ShowVideoAd({*this, Unowned([](bool) {}), {this, &SpinAlert::OnVideoEnd}}, -1);
    if (!isWaitingVideo) UpdateButton();
}

void SpinAlert::OnClickSpin_B() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (DebugMgr::IsSpinAdDebug || (ads && ads->IsRewardAdLoaded())) return OnClickSpin();
    if (!ads) return;
    ads->WaitLoadVideoAdWithLoading({this, [this](bool ready, int) {
                                         if (ready) OnClickSpin();
                                     }});
}

void SpinAlert::OnVideoEnd(bool completed) {
    if (!std::exchange(isWaitingVideo, false)) return;
    StartRotate(completed);
}

void SpinAlert::StartRotate(bool completed) {
    if (!completed || !node || IsClosed() || isPlaying) {
        UpdateButton();
        return;
    }
    if (!DebugMgr::IsSpinAdDebug) LogAdSpin("Ads_{0}_finish");
    isPlaying = true;
    closeBtn->node->SetActive(false);
    SetButtonState(6);
    rotation = StartRoutine(Rotate());
}

int SpinAlert::GetRewardIndex() const {
    if (DebugMgr::IsSpinDebug) return 0;
    return wheel.GetRewardIndex(Record(), Random::Range(0, 100));
}

// --- The rotation. ---

Routine SpinAlert::Rotate() {
    StopIdleSway();
    rewardIndex = GetRewardIndex();
    const SpinRewardVo& row = wheel.spinRewardVos.at(size_t(rewardIndex));
    spinReward = RewardConfig::ParseStr(row.Reward);
    // The reward, the jackpot counters and the spin are one step, saved together: a game killed while the wheel
    // turns has neither lost the reward nor kept the spin. The last spin of a period brings its box in the same step;
    // the box flies off later.
    if (spinReward) {
        RewardU::PickReward(*spinReward);
        LogCoins(*spinReward);
    }
    SpinData& data = Record();
    data.GetReward(rewardIndex == 0);
    ++data.todayAdSpinCount;
    // The free spin is the period's own, paid once: one taken on each device of the account apart is noted with the
    // period, so that the copies' meeting takes the second off. A spin for an advert was paid for.
    if (data.todayAdSpinCount == 1 && spinReward)
        PlayerData::NoteRunPaid(ActivityType::Spin, row.Reward, kFreeSpinPart, EndOfThePeriod());
    if (data.todayAdSpinCount >= kSpinsPerPeriod && !isGetBoxReward) GrantBoxRewards();
    data.SaveData();
    co_await Seconds(0.1f);

    lightAnimator->SetTrigger("Start");
    pointAnimator->SetTrigger("Start");
    const float from = tfSpin->LocalAngle();
    const float to = float(rewardIndex) * kSegment - kTurns - kOvershoot;
    lastRollSegment = SegmentOf(from);
    spinTween = Tween::Float(from, to, kSpinTime,
                             {this,
                              [this](float angle) {
                                  tfSpin->SetLocalAngle(angle);
                                  OnRotateStep();
                              }})
                    .SetEase(Ease::OutQuart)
                    .SetTarget(tfSpin);
    co_await Seconds(0.15f);

    for (const Ref<SpinItem>& item : spinItemList) {
        if (item) item->ShowFast();
    }
    if (innerBlurObj) innerBlurObj->SetActive(true);
    if (rewardBlurObj) {
        rewardBlurObj->node->SetActive(true);
        rewardBlurObj->SetAlpha(0);
        Tween::Fade(rewardBlurObj, 1, 0.2f);
    }
    co_await Seconds(kSpinTime - 7.15f);

    pointAnimator->SetTrigger("End");
    for (const Ref<SpinItem>& item : spinItemList) {
        if (item) item->ShowNormal();
    }
    if (innerBlurObj) innerBlurObj->SetActive(false);
    if (rewardBlurObj) {
        Tween::Fade(rewardBlurObj, 0, 0.2f).OnComplete({this, [this] {
                                                            if (rewardBlurObj) rewardBlurObj->node->SetActive(false);
                                                        }});
    }
    co_await Seconds(3.7f);

    // The last stretch: from where it is, straight on to the segment.
    spinTween.Kill();
    float a = std::fmod(tfSpin->LocalAngle(), 360.0f);
    if (std::abs(a) > 360 - std::abs(a)) a = -std::copysign(360 - std::abs(a), a);
    tfSpin->SetLocalAngle(a);
    const float by = std::fmod(float(rewardIndex) * kSegment - a, 360.0f);
    spinTween = Tween::Float(a, a + by, kSettleTime,
                             {this,
                              [this](float angle) {
                                  tfSpin->SetLocalAngle(angle);
                                  OnRotateStep();
                              }})
                    .SetEase(Ease::Linear)
                    .SetTarget(tfSpin);
    co_await spinTween;
    tfSpin->SetLocalAngle(float(rewardIndex) * kSegment);
    lightAnimator->SetTrigger("End");
    OnRotateFinish();
}

// Hiding the window stops its routines. Shown again, a spin that was cut short stops on its segment at once, and a
// box that was due is granted, so that the window never waits for ever with its close button hidden.
void SpinAlert::ResumeAfterHiding() {
    if (!rotation && spinReward && !singleReward && singleRewardPath.empty()) {
        spinTween.Kill();
        if (rewardBlurObj) rewardBlurObj->node->SetActive(false);
        if (innerBlurObj) innerBlurObj->SetActive(false);
        for (const Ref<SpinItem>& item : spinItemList) {
            if (item) item->ShowNormal();
        }
        tfSpin->SetLocalAngle(float(rewardIndex) * kSegment);
        lightAnimator->SetTrigger("End");
        OnRotateFinish();
    }
    if (const int lamp = flightLamp; lamp >= 0 && !flight) {
        flightLamp = -1;
        // What was in the air goes.
        for (int i = flyRoot->ChildCount() - 1; i >= 0; --i) Destroy(flyRoot->Child(i));
        if (!singleRewardPath.empty()) ResU::UnloadAsset(std::exchange(singleRewardPath, {}));
        if (lamp < int(progressList.size()) && progressList[size_t(lamp)])
            OnLampReached(lamp, progressList[size_t(lamp)]);
    }
    if (isShowBoxReward && !isGetBoxReward && !boxRoutine) boxRoutine = StartRoutine(GrantBox());
}

void SpinAlert::OnRotateStep() {
    const int segment = SegmentOf(tfSpin->LocalAngle());
    if (segment == lastRollSegment) return;
    lastRollSegment = segment;
    AudioMgr::PlaySound(kRollSound);
}

void SpinAlert::OnRotateFinish() { DelayedCall(0.05f, {this, &SpinAlert::ShowReward}); }

void SpinAlert::ShowReward() {
    if (!spinReward) return SetButtonState(4);
    singleRewardPath = ResU::Instantiate(RewardU::kSingleRewardPath, rewardTran, {this, &SpinAlert::OnRewardShown});
}

void SpinAlert::OnRewardShown(const std::string& path, Ref<Node> made) {
    const Ref<SingleReward> cell = made ? made->GetComponent<SingleReward>() : nullptr;
    if (!cell || !spinReward) {
        if (made) Destroy(made);
        ResU::UnloadAsset(path);
        singleRewardPath.clear();
        DelayedCall(0.6f, {this, [this] { SetButtonState(4); }});
        return;
    }
    singleReward = cell;
    made->SetLocalScale(Vec3(1));
    const std::string icon = cell->SetData(
        *spinReward, rewardIndex == 0 ? SingleRewardType::SpinJackpot : SingleRewardType::Spin, {}, 0, false);
    AddNeedUnloadPath(icon);
    if (jackPotEffect) jackPotEffect->SetActive(rewardIndex == 0);
    rewardAni->node->SetActive(true);
    rewardAni->SetTrigger("show");
    DelayedCall(0.6f, {this, [this] { SetButtonState(4); }});
}

// --- Collecting. ---

void SpinAlert::OnGetRewardBtnClick() {
    if (!isPlaying || !getRewardBtn->node->ActiveSelf()) return;
    lightAnimator->SetTrigger("Idle");
    if (singleReward) {
        singleReward->node->SetParent(flyRoot, true);
        singleReward->node->SetLocalScale(Vec3(1));
    }
    rewardAni->SetTrigger("disappear");
    isPlaying = false;
    closeBtn->node->SetActive(Record().todayAdSpinCount < kSpinsPerPeriod);
    SetButtonState(1);
    flightLamp = Record().todayAdSpinCount - 1;
    flight = StartRoutine(FlyToProgress(flightLamp));
    spinReward.reset();
    ObserverMgr::notifyObserver("Coin_ShowChange");
    ObserverMgr::notifyObserver("Life_ShowReward");
    StartIdleSway();
    UpdateButton();
}

Routine SpinAlert::FlyToProgress(int idx) {
    const Ref<SingleReward> cell = std::exchange(singleReward, nullptr);
    if (Record().todayAdSpinCount <= 0 || !cell || idx < 0 || idx >= int(progressList.size()) ||
        !progressList[size_t(idx)]) {
        if (cell) Destroy(cell->node);
        co_return;
    }
    const Ref<Node> lamp = progressList[size_t(idx)];
    AudioMgr::PlaySound("MainScene/SFX_LightFly");
    trailObj = nullptr;
    const std::string trailPath = ResU::Instantiate(
        kTrailPath, flyRoot, {this, [this, at = cell->node->Position()](const std::string&, Ref<Node> made) {
                                  trailObj = made;
                                  if (!made) return;
                                  made->SetActive(false);
                                  made->SetPosition(at);
                              }});
    // The trail is let go two seconds after the flight, and with the window should the window close first.
    AddNeedUnloadPath(trailPath);
    cell->node->SetAsLastSibling();
    const Vec3 start = cell->node->Position();
    const Vec3 end = lamp->Position();
    const Vec3 control = start + (start - end) * 0.4f;
    co_await Tween::Float(0, 1, kFlyTime,
                          {this,
                           [this, cell, start, control, end](float t) {
                               if (!cell) return;
                               Vec3 at = BezierU::CalculateCubicBezierPoint(t, start, control, end);
                               at.z = start.z;
                               cell->node->SetPosition(at);
                               cell->node->SetLocalScale(Vec3(1 - 0.6f * t));
                               if (!trailObj) return;
                               trailObj->SetPosition(at);
                               if (t >= 0.1f) trailObj->SetActive(true);
                           }})
        .SetEase(Ease::InQuint)
        .SetTarget(flyRoot);
    flightLamp = -1;
    OnLampReached(idx, lamp);
    Destroy(cell->node);
    if (!singleRewardPath.empty()) ResU::UnloadAsset(std::exchange(singleRewardPath, {}));
    const Ref<Node> trail = std::exchange(trailObj, nullptr);
    co_await Seconds(2);
    if (trail) Destroy(trail);
    ResU::UnloadAsset(trailPath);
}

void SpinAlert::OnLampReached(int idx, Ref<Node> lamp) {
    AudioMgr::PlaySound("MainScene/SFX_PropFlyButton");
    const bool last = idx == int(progressList.size()) - 1;
    ResU::Instantiate(kHitPath, lamp, Unowned([last](const std::string& path, Ref<Node> hit) {
                          if (!hit) return ResU::UnloadAsset(path);
                          hit->SetLocalPosition(Vec3(0));
                          hit->SetLocalScale(Vec3(last ? 1.3f : 1));
                          Destroy(hit, 0.85f);
                          ResU::UnloadAsset(path);
                      }));
    SetProgressItem(idx, true);
    const int spins = Record().todayAdSpinCount;
    if (spins == kSpinsPerPeriod) {
        isShowBoxReward = true;
        boxRoutine = StartRoutine(GrantBox());
        RefreshCountdown(true);
    } else if (spins <= 1 && rewardBoxContentTip && giftBoxBtn) {
        DelayedCall(0.7f, {this, [this] {
                               if (rewardBoxContentTip && giftBoxBtn) rewardBoxContentTip->AutoShow(giftBoxBtn->node);
                           }});
    }
}

// --- The box after the last spin. ---

void SpinAlert::GrantBoxRewards() {
    isGetBoxReward = true;
    RewardU::PickReward(boxRewardCfg);
    // The period's box, as its free spin, is paid once across the account's devices.
    PlayerData::NoteRunPaid(ActivityType::Spin, boxRewardCfg.ToStr(), kBoxPart, EndOfThePeriod());
    for (const RewardConfig& reward : boxRewardCfg.rewardConfigList) LogCoins(reward);
}

Routine SpinAlert::GrantBox() {
    co_await Seconds(0.5f);
    if (!isGetBoxReward) GrantBoxRewards();
    if (boxSpine) {
        int returnType = m_spinReturnType == SpinReturnType::CoinStore       ? 1
                         : m_spinReturnType == SpinReturnType::CoinStoreMain ? 2
                                                                             : -1;
        // A shop that a window sent the player to goes on after the wheel, so that closing it brings that window back.
        if (Record().todayAdSpinCount >= kSpinsPerPeriod && GoldShopMgr::Instance().IsAllProductBought() &&
            !(returnType == 1 && CoinStoreAlert::WheelHoldsACloseAction()))
            returnType = -1;
        boxSpine->SetLocalScale(Vec3(0.25f));
        boxSpine->SetLocalPosition(boxSpine->LocalPosition() + Vec3(-100, -100, 0));
        ObserverMgr::notifyObserver("MainSceneUI_FlyRewardGiftBox", boxSpine, boxRewardCfg, std::string("SpinBox"),
                                    boxResPath, returnType);
        boxResPath.clear();
        isRewardBoxShow = true;
    }
    co_await Seconds(0.2f);
    OnShowBoxClose();
}

void SpinAlert::OnShowBoxClose() {
    isNextAutoPop = true;
    OnClickClose();
    CloseAnimated(false);
    // Once the window has gone, so that the period may turn.
    Delay(0.2f, Unowned([] { RefreshSpinData(); }));
}
