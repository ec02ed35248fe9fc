#include "game/ads/ADMgr.h"

#include "game/ads/channels/AdChannel.h"
#include "game/ads/kv/KVGroupHelper.h"
#include "game/ads/units/BannerAD.h"
#include "game/ads/units/InterstitialAD.h"
#include "game/ads/units/RVAD.h"
#include "game/config/HomeTables.h"
#include "game/core/AnswerRoute.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/player/PlayerData.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/messages/WaitingAlert.h"
#include "game/ui/services/ServiceSheets.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(ADMgr, REQUIRED(blackBg), FIELD(IsTest));

namespace {

constexpr float kLongestVideoWait = 5;
// A frame after the game was away counts no more than this towards an answer's wait.
constexpr float kLongestCountedFrame = 0.1f;

}

// One window's wait for one answer, which ends once: at the answer, at a withdrawal, or when it is overdue.
struct AnswerWait {
    Ref<BaseAlert> window;
    bool ended = false;
    float timeInFront = 0;

    void End() {
        if (!std::exchange(ended, true) && window) window->AnswerCame();
    }
};

ADMgr::ADMgr()
    : rvAd(std::make_unique<RVAD>()), bannerAd(std::make_unique<BannerAD>()),
      interstitialAd(std::make_unique<InterstitialAD>()) {}

ADMgr::~ADMgr() = default;

void ADMgr::PreInit() {
    rvAd->PreInit();
    bannerAd->PreInit();
    interstitialAd->PreInit();
    HideBlackBg();
}

void ADMgr::InitAd(bool isNew) {
    // The channel is started once a process, so a restart of the game must keep to it.
    const bool isRestart = initState != ADInitState::None;
    if (isRestart) {
        // What the old sources had under way will never be reported.
        loadQueues.StopHoldAll();
        KVGroupHelper::RecreateChains();
    } else {
        GameMgr::IsRussia = PlayerData::IsRemoteRussia() || PlayerData::IsLocalRussia();
    }
    interstitialAd->InitAd();
    rvAd->InitAd(isNew);
    if (isRestart) return;

    initState = ADInitState::Initing;
    AdChannel::Current().Init({this, [this] {
                                   DebugEx::LogError(GameMgr::IsRussia ? "初始化Waterfall广告Sdk成功"
                                                                       : "初始化Admob广告Sdk成功");
                                   GameMgr::InitAdTime = Time::Now();
                                   initState = ADInitState::InitCallback;
                               }});
}

void ADMgr::OnUpdate() {
    const std::array<BaseAD*, 3> units{rvAd.get(), bannerAd.get(), interstitialAd.get()};
    if (initState == ADInitState::Inited) {
        for (BaseAD* unit : units) unit->Update();
    } else if (initState == ADInitState::InitCallback) {
        for (BaseAD* unit : units) unit->InitAdCallback();
        initState = ADInitState::Inited;
    }
    loadQueues.UpdateEvent();
    LetGoOfOverdueAnswers();
}

// Time away counts for nothing: an advert in front of the game leaves it in the background, and its answer comes once
// the game is back.
void ADMgr::OnAppPause(bool) {
    for (const std::shared_ptr<AnswerWait>& wait : answersAwaited) wait->timeInFront = 0;
}

// A source that said it would answer and never does must not keep a window from its player for good.
void ADMgr::LetGoOfOverdueAnswers() {
    const bool screenOver = ServiceSheet::AnyShown();
    const float frame = std::min(Time::UnscaledDelta(), kLongestCountedFrame);
    std::erase_if(answersAwaited, [&](const std::shared_ptr<AnswerWait>& wait) {
        if (wait->ended) return true;
        wait->timeInFront = screenOver ? 0 : wait->timeInFront + frame;
        if (wait->timeInFront < kLongestAnswerWait) return false;
        DebugEx::LogError("激励广告没有回调，界面不再等待");
        wait->End();
        // The asker faded its music for the advert (a window, or a screen that closed for it), and the answer that
        // gives it back is not coming. The game is back from the advert as from any outside screen: what a window
        // covered for it goes as on that return.
        AudioMgr::FadeInMusic(0);
        ObserverMgr::notifyObserver("Pause_BackAfterOpenWebview");
        return true;
    });
}

void ADMgr::CheckAds() {
    rvAd->RefreshNextWaitTime();
    CheckBannerAd();
}

int64_t ADMgr::RestEnd(int64_t savedEnd, int64_t coolDown) {
    return std::min(savedEnd, TimeU::Now() + std::max<int64_t>(0, coolDown));
}

bool ADMgr::IsRawRewardAdLoaded() const { return rvAd->IsLoaded(); }
bool ADMgr::CanShowInterstitialAsReward() const { return interstitialAd->CanShowAsReward() && !rvAd->IsShowingKvAd(); }
bool ADMgr::IsGlobalInterstitialRewardEnabled() const { return interstitialAd->UsesKvChannels(); }
bool ADMgr::isRvAdLoading() const { return rvAd->IsLoading(); }
void ADMgr::LoadVideoAd() { rvAd->Load(); }

// In every mode, or a double tap would start two adverts and pay twice.
bool ADMgr::IsAnotherAdvertInFront() const {
    if (rvAd->IsShowing() || interstitialAd->IsShowing()) return true;
    return interstitialAd->UsesKvChannels() && (UIMgr::Instance()->isWebviewOut || interstitialAd->IsShowingKvAd());
}

// Every answer is waited for, a window's or not: one that never comes must give back what the asker quieted for it.
Callback<bool> AdvertAnswer::Begin() const {
    if (window) window->AwaitAnswer();
    wait = std::make_shared<AnswerWait>(AnswerWait{.window = window});
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->answersAwaited.push_back(wait);
    return Unowned([answer = *this](bool watched) {
        if (answer.wait) answer.wait->End();
        answer.paid(watched);
        if (answer.window && !answer.window->IsDestroyed()) answer.shown(watched);
    });
}

void AdvertAnswer::Withdraw() const {
    if (wait) wait->End();
}

bool ADMgr::ShowVideoAd(AdvertAnswer actionEnd, float nextLoadWaitTime) {
    if (IsAnotherAdvertInFront()) return false;
    if (!IsRawRewardAdLoaded() && CanShowInterstitialAsReward()) return ShowInterstitialAsReward(std::move(actionEnd));
    if (rvAd->ShowVideoAd(actionEnd.Begin(), nextLoadWaitTime)) return true;
    actionEnd.Withdraw();
    return false;
}

void ADMgr::FadeMusicThenShow(BaseAlert& window, float delay, Callback<> show) {
    AudioMgr::FadeOutMusic(0);
    Delay(delay, Unowned([asker = Ref<BaseAlert>(&window), show] {
              if (!asker || asker->IsClosed()) return AudioMgr::FadeInMusic(0);
              show();
          }));
}

bool ADMgr::ShowInterstitialAsReward(AdvertAnswer callback) {
    if (!CanShowInterstitialAsReward()) return false;
    if (interstitialAd->ShowAsReward(callback.Begin())) return true;
    callback.Withdraw();
    return false;
}

void ADMgr::AddVidioAdLoadDele(Callback<> action) {
    rvAd->OnAdVideo_LoadSuccess.Add(action);
    onInterstitialRewardReady.Add(action);
}

void ADMgr::RemoveVidioAdLoadDele(const Callback<>& action) {
    rvAd->OnAdVideo_LoadSuccess.Remove(action);
    onInterstitialRewardReady.Remove(action);
}

void ADMgr::WaitLoadVideoAdWithLoading(Callback<bool, int> callback) {
    if (IsRewardAdLoaded()) return callback(true, kReady);
    if (!DeviceU::IsNoInternet()) return WaitForVideo(std::move(callback));
    callback(false, kOffline);
    DisconnectAlert::Show();
}

// The time-out owns the wait, and the listener only watches it: whichever ends it first ends the other too.
void ADMgr::WaitForVideo(Callback<bool, int> callback) {
    WaitingAlert::SetMsg("2015001");
    WaitingAlert::ShowLoading(false, 0);
    const auto timeOut = std::make_shared<DelayHandle>();
    // No advert by then is the wait's answer, as an advert's load would have been.
    *timeOut = Delay(kLongestVideoWait, {timeOut, [callback] {
                                             AnswerRoute::Deliver(AnswerKind::Advert, [&] {
                                                 WaitingAlert::SetMsg("2015002");
                                                 WaitingAlert::SetError();
                                                 callback(false, kTimedOut);
                                             });
                                         }});
    AddVidioAdLoadDele({std::weak_ptr(timeOut), [pending = *timeOut, callback] {
                            if (!pending) return;
                            pending.Cancel();
                            WaitingAlert::HideLoading();
                            callback(true, kReady);
                        }});
}

const AdsVo* ADMgr::oneLifeAdVo() { return AdsCFG::getVo("AdsOneLife"); }
const AdsVo* ADMgr::startLevelAdVo() { return AdsCFG::getVo("AdsStartLevel"); }
const AdsVo* ADMgr::failLevelAdVo1() { return AdsCFG::getVo("AdsFailLevel1"); }
const AdsVo* ADMgr::failLevelAdVo2() { return AdsCFG::getVo("AdsFailLevel2"); }
const AdsVo* ADMgr::successLevelAdVo() { return AdsCFG::getVo("AdsLevelCoins"); }
const AdsVo* ADMgr::storeAdVo() { return AdsCFG::getVo("AdsInStore"); }
const AdsVo* ADMgr::spinAdVo() { return AdsCFG::getVo("AdskLuckySpin"); }
const AdsVo* ADMgr::mergeAdVo() { return AdsCFG::getVo("AdsMerge"); }
const RewardConfigSet& ADMgr::startLevelAdRewards() const { return rvAd->startLevelAdRewards; }

bool ADMgr::IsInterstitialAdLoaded() const { return interstitialAd->IsLoaded(); }
bool ADMgr::isInterstitialAdLoading() const { return interstitialAd->IsLoading(); }
bool ADMgr::IsCanShowInterstitialAd(bool isFailed) const { return interstitialAd->IsCanShowInterstitialAd(isFailed); }
bool ADMgr::IsCanLoadInterstitialAd(bool isFailed) const { return interstitialAd->IsCanLoadInterstitialAd(isFailed); }
int ADMgr::NoAdGameCount() const { return PlayerData::NoAdLevelPlayCount(); }
void ADMgr::SetNoAdGameCount(int count) { interstitialAd->SetNoAdGameCount(count); }
int ADMgr::NoAdGameFailedCount() const { return PlayerData::NoAdLevelFailedCount(); }
void ADMgr::SetNoAdGameFailedCount(int count) { interstitialAd->SetNoAdGameFailedCount(count); }

bool ADMgr::ShowInterstitialAd(Callback<bool> callback) {
    return !IsAnotherAdvertInFront() && interstitialAd->ShowInterstitialAd(std::move(callback));
}

void ADMgr::OnInterstitialAdShow(InterstitialADType type) { interstitialAd->SetOpen(type); }
void ADMgr::OnInterstitialAdEarn(InterstitialADType type, const AdPaidValue& paid) {
    interstitialAd->SetEarn(type, paid);
}

void ADMgr::OnInterstitialAdClose(InterstitialADType type, bool showFailed) {
    interstitialAd->SetClose(type, showFailed);
    if (interstitialAd->UsesKvChannels()) NotifyInterstitialRewardAvailability();
}

void ADMgr::NotifyInterstitialRewardAvailability() {
    AdU::RefreshAdvertButtons();
    if (!IsRawRewardAdLoaded() && CanShowInterstitialAsReward()) onInterstitialRewardReady();
}

bool ADMgr::isCanShowBanner() const { return bannerAd->isCanShowBanner; }
bool ADMgr::isBannerLoaded() const { return bannerAd->isBannerLoaded; }
bool ADMgr::isBannerShowed() const { return bannerAd->isBannerShowed; }
bool ADMgr::isBannerHidden() const { return bannerAd->IsHidden(); }
void ADMgr::CheckBannerAd() { bannerAd->CheckBannerAd(); }
void ADMgr::ShowBannerView() { bannerAd->ShowBannerView(); }
void ADMgr::HideBannerView() { bannerAd->HideBannerView(); }
void ADMgr::AddBannerShowCallback(Callback<bool> listener) { bannerAd->AddBannerShowCallback(std::move(listener)); }
void ADMgr::RemoveBannerShowCallback(const Callback<bool>& listener) { bannerAd->RemoveBannerShowCallback(listener); }
void ADMgr::OnBannerAdLoadShow() { bannerAd->OnBannerAdLoadShow(); }
void ADMgr::RemoveAds() { bannerAd->RemoveAds(); }
void ADMgr::OnBannerAdLoadSuccess() { bannerAd->SetLoadEnd(true); }
void ADMgr::OnBannerShownAgain() { bannerAd->SetShownAgain(); }
void ADMgr::OnBannerAdLoadFail() { bannerAd->SetLoadEnd(false); }
void ADMgr::OnBannerAdEarn(const AdPaidValue& paid) { bannerAd->SetEarn(paid); }
void ADMgr::OnDestroyBannerView() { bannerAd->OnDestroyBannerView(); }

void ADMgr::ShowBlackBg() { blackBg->SetActive(true); }
void ADMgr::HideBlackBg() { blackBg->SetActive(false); }

void ADMgr::DebugSafeRebuildAdChannels() {
    if (!debugRebuildRunning) StartRoutine(RebuildAdChannels());
}

Routine ADMgr::RebuildAdChannels() {
    const auto setRebuilding = [this](bool on) {
        debugRebuildRunning = rvAd->isDebugRebuilding = interstitialAd->isDebugRebuilding = on;
    };
    setRebuilding(true);
    const ScopeExit end([&] { setRebuilding(false); });
    co_await Until([this] { return rvAd->CanDebugRebuild() && interstitialAd->CanDebugRebuild(); });
    loadQueues.StopHoldAll();
    KVGroupHelper::RecreateChainsForDebug();
    rvAd->RebuildForDebug();
    interstitialAd->RebuildForDebug();
}
