/*
 * Loads and shows one rewarded advert, one interstitial and one banner, all after Init has been
 * answered. A full-screen advert goes from Load through OnLoadEnd to Show, and its closing event
 * releases it and tells the listener or ADMgr. The banner goes from LoadBannerView through a
 * queued creation to RequestBanner and OnBannerLoadEnd, after which it is only shown and hidden
 * until it is destroyed. Network events pass through Later, so the state here changes on the main
 * loop and not inside the network's call.
 */
#include "game/ads/channels/AdmobHelper.h"

#include "game/ads/ADMgr.h"
#include "services/Services.h"

using AdU::kEventDelay;
using AdU::Later;

namespace {

constexpr std::string_view kVideoAdId = "rewarded";
constexpr std::string_view kInterstitialAdId = "interstitial";
constexpr std::string_view kBannerAdId = "banner";
// In seconds. A failed show is told to the listener after this, a normal close after the shorter
// kEventDelay.
constexpr float kFailedVideoDelay = 1;

}

AdmobHelper& AdmobHelper::Instance() {
    // Allocated and never deleted, so no destructor runs at exit while callbacks still point here.
    static AdmobHelper& instance = *new AdmobHelper;
    return instance;
}

void AdmobHelper::Init(Callback<> initCallback) {
    // Only the first call counts: a later one returns without its initCallback ever being called,
    // even when the start is already done.
    if (std::exchange(isInit, true)) return;
    Services::Get().adverts->Start({this, [this, initCallback] {
                                        isInitReady = true;
                                        initCallback();
                                    }});
}

// A load that is never answered, by the network or for want of a unit, ends as a failure once it has waited too long
// (KeepLoading), so that its source asks again after its retry pause.
void AdmobHelper::FullScreenHolder::Load(Listeners newListeners) {
    // Numbers the load, so that the answer to an earlier one can be told apart. This and the two
    // lines below come before the early return, because KeepLoading needs them to end a load that
    // was never sent.
    const int generation = ++loadGeneration;
    loadAskedAt = Time::RealNow();
    pendingLoadEnd = newListeners.loadEnd;
    const std::string_view unit = kind == KVAdKind::RV ? kVideoAdId : kInterstitialAdId;
    const std::string unitId = Services::Get().settings.AdvertId(unit);
    if (!Instance().isInitReady || unitId.empty()) return;
    DebugEx::LogErrorFormat(kind == KVAdKind::RV ? "加载激励广告 adId = {0}" : "加载插屏广告 adId = {0}", unitId);
    // Comes after the check above, so a load that cannot be sent leaves the advert already held in
    // place.
    Reset();
    const Answered<AdvertPtr> onEnd{this, [this, newListeners, generation](const Result<AdvertPtr>& result) {
                                        // Say load 1 timed out, which raised the number to 2. If
                                        // its advert still comes, 1 is not 2, and the advert is
                                        // destroyed here because no holder will ever own it.
                                        if (generation != loadGeneration) {
                                            if (result.Ok()) result.value->Destroy();
                                            return;
                                        }
                                        OnLoadEnd(result, newListeners);
                                    }};
    AdU::Load(AdU::FormatOf(kind), unit, {}, Later(kEventDelay, onEnd));
}

void AdmobHelper::FullScreenHolder::KeepLoading() {
    // A load asked for at 100 s is left alone up to and including 150 s, and fails at the first
    // call after that. Nothing here sets a timer, so the limit works only while this is called
    // regularly.
    if (!loadAskedAt || Time::RealNow() - *loadAskedAt <= AdU::kLongestLoad) return;
    DebugEx::LogError(kind == KVAdKind::RV ? "激励广告加载超时" : "插屏广告加载超时");
    // The number, the time and the callback are all dealt with before the listener is called. It
    // may start a new Load at once, whose fresh values would otherwise be wiped.
    ++loadGeneration;
    loadAskedAt.reset();
    std::exchange(pendingLoadEnd, nullptr)(false);
}

void AdmobHelper::FullScreenHolder::OnLoadEnd(const Result<AdvertPtr>& result, const Listeners& newListeners) {
    // The load is answered, so KeepLoading must find nothing pending, or it would report the same
    // load a second time as failed.
    loadAskedAt.reset();
    pendingLoadEnd = nullptr;
    const bool isRewarded = kind == KVAdKind::RV;
    if (!result.Ok()) {
        DebugEx::LogErrorFormat(isRewarded ? "Rewarded ad failed to load an ad with error : {0}"
                                           : "Interstitial ad failed to load an ad with error : {0}",
                                result.error);
        return newListeners.loadEnd(false);
    }
    DebugEx::LogErrorFormat(isRewarded ? "AdmobRV 广告类名:{0}" : "Admob插屏 广告类名:{0}",
                            result.value->AdapterName());
    // State and handlers are set before loadEnd(true) at the end, so a listener that calls Show
    // straight away finds the advert ready.
    isLoaded = true;
    advert = result.value;
    listeners = newListeners;
    isRewarded ? RegisterVideoEventHandlers() : RegisterInterstitialEventHandlers();
    newListeners.loadEnd(true);
}

// Each listener is taken as it is called, so an event that comes twice is heard once.
void AdmobHelper::FullScreenHolder::RegisterVideoEventHandlers() {
    advert->opened.Add(Later(0, Callback<>([] { DebugEx::LogError("Admob RV 播放 打开成功回调！"); })));
    // Passed on with no added delay, while the close is told kEventDelay later, so a reward that
    // arrives just before the close reaches the screen first.
    advert->rewarded.Add(Later(0, Callback<>{this, [this] { std::exchange(rewardCallback, nullptr)(); }}));
    advert->paid.Add(Later<const AdPaidValue&>(
        kEventDelay, {this, [this](const AdPaidValue& paid) { std::exchange(listeners.earned, nullptr)(paid); }}));
    advert->closed.Add(Later(0, Callback<>{this, [this] { OnVideoAdEnd(false); }}));
    advert->failedToShow.Add(Later<const std::string&>(0, {this, [this](const std::string& error) {
                                                               DebugEx::LogErrorFormat("Admob RV 播放失败回调！{0} {1}",
                                                                                       0, error);
                                                               OnVideoAdEnd(true);
                                                           }}));
}

void AdmobHelper::FullScreenHolder::OnVideoAdEnd(bool showFailed) {
    AdU::Release(advert);
    // The listener is moved into the delayed call, so a Load made during the wait can replace
    // `listeners` without losing this answer. A close gives closed(true) after 0.2 s, a failed
    // show closed(false) after 1 s.
    AdU::Post(showFailed ? kFailedVideoDelay : kEventDelay,
              Unowned([closed = std::exchange(listeners.closed, nullptr), showFailed] { closed(!showFailed); }));
}

void AdmobHelper::FullScreenHolder::RegisterInterstitialEventHandlers() {
    advert->opened.Add(
        Later<>(kEventDelay, Callback<>([] { ADMgr::Instance()->OnInterstitialAdShow(InterstitialADType::Admob); })));
    advert->paid.Add(Later(kEventDelay, Callback<const AdPaidValue&>([](const AdPaidValue& paid) {
                               DebugEx::LogError("Admob 报价");
                               ADMgr::Instance()->OnInterstitialAdEarn(InterstitialADType::Admob, paid);
                           })));
    advert->closed.Add(Later(0, Callback<>{this, &FullScreenHolder::OnInterstitialAdEnd}));
    advert->failedToShow.Add(Later<const std::string&>(0, {this, &FullScreenHolder::OnInterstitialAdEnd}));
}

// A failed show is reported as a plain close.
void AdmobHelper::FullScreenHolder::OnInterstitialAdEnd() {
    // Reset below empties `advert`, so when a failed show is followed by a close, the second event
    // stops here and ADMgr hears of one close only.
    if (!advert) return;
    Reset();
    AdU::Post(kEventDelay, [] { ADMgr::Instance()->OnInterstitialAdClose(InterstitialADType::Admob, false); });
}

// Gives nullptr when the advert can be shown, else the line to log. The order matters: `advert`
// must be tested before CanShow is called on it.
const char* AdmobHelper::FullScreenHolder::WhyNotShowable() const {
    if (!Instance().isInitReady) return "广告还没有初始化好 isInitReady==false";
    if (!isLoaded) return "广告还没有加载好Admob ShowVideoAd isVideoLoaded==false";
    if (!advert) return "广告对象为空 this.videoAd == null";
    return advert->CanShow() ? nullptr : "广告对象状态不可播放 this.videoAd.CanShowAd() == false";
}

bool AdmobHelper::FullScreenHolder::Show(Callback<> onReward) {
    if (const char* reason = WhyNotShowable()) {
        if (kind == KVAdKind::RV) DebugEx::LogError(reason);
        // Kept, an advert that has expired would be taken up and refused again for ever.
        if (isLoaded) Reset();
        // onReward is dropped uncalled, so the caller must act on the false itself.
        return false;
    }
    rewardCallback = std::move(onReward);
    // Cleared at once, so the same advert is not offered twice. `advert` itself stays until its
    // close or failure event releases it.
    isLoaded = false;
    AdU::ShowBehindCover(kind, advert);
    return true;
}

// Leaves the listeners and any load in flight alone: an answer that is still to come is taken up
// as usual.
void AdmobHelper::FullScreenHolder::Reset() {
    isLoaded = false;
    AdU::Release(advert);
}

void AdmobHelper::LoadBannerView() {
    if (!isInitReady) return;
    DebugEx::LogError("加载Banner广告");
    DebugEx::LogError(_bannerView ? "-------LoadBannerView show" : "-------LoadBannerView create");
    if (!_bannerView) return CreateBannerView();
    if (ADMgr::Instance()->isBannerLoaded()) return;
    _bannerView->isHidden = false;
    // The view is there but its advert is not: the request is still running or has failed.
    // RequestBanner ignores the first case and asks again in the second.
    if (!_bannerView->advert) return RequestBanner();
    _bannerView->advert->Show();
    // One window that gives the banner back must not bring it over another that still keeps it away.
    ADMgr::Instance()->OnBannerShownAgain();
}

void AdmobHelper::CreateBannerView() {
    // Set when the creation is queued, not when it runs, so calls made during the queue's wait do
    // not queue a second view.
    if (std::exchange(isBannerCreat, true)) return;
    QueueBannerLoad({this, [this] {
                         _bannerView = std::make_unique<BannerView>();
                         RequestBanner();
                         DebugEx::LogError("-------CreateBannerView");
                     }});
}

void AdmobHelper::RequestBanner() {
    if (std::exchange(_bannerView->isLoading, true)) return;
    // The answer is bound to the view and not to this object. Once DestroyBannerView deletes the
    // view the answer is dropped, which is why OnBannerLoadEnd can use _bannerView untested.
    const Answered<AdvertPtr> onEnd{_bannerView.get(),
                                    [this](const Result<AdvertPtr>& result) { OnBannerLoadEnd(result); }};
    AdU::Load(AdFormat::Banner, kBannerAdId, {}, Later(kEventDelay, onEnd));
}

void AdmobHelper::OnBannerLoadEnd(const Result<AdvertPtr>& result) {
    _bannerView->isLoading = false;
    if (!result.Ok()) {
        DebugEx::LogErrorFormat("加载Admob Banner失败-------OnBannerAdLoadFailed:{0}", result.error);
        return ADMgr::Instance()->OnBannerAdLoadFail();
    }
    DebugEx::LogErrorFormat("Banner 加载成功 渠道：{0} ", result.value->AdapterName());
    DebugEx::LogError("加载Admob Banner成功-------OnBannerAdLoaded");
    _bannerView->advert = result.value;
    result.value->paid.Add(Later(kEventDelay, Callback<const AdPaidValue&>([](const AdPaidValue& paid) {
                                     DebugEx::LogError("-------OnBannerAdEarn");
                                     ADMgr::Instance()->OnBannerAdEarn(paid);
                                 })));
    // A banner that arrives while it is hidden or not allowed is kept in the view without being
    // shown.
    if (!_bannerView->isHidden && ADMgr::Instance()->isCanShowBanner()) result.value->Show();
    ADMgr::Instance()->OnBannerAdLoadSuccess();
}

void AdmobHelper::HideBannerView() {
    if (!_bannerView) return;
    DebugEx::LogError("-------HideBannerView");
    // Set even when no advert has come yet, so that one still loading is not shown on arrival.
    _bannerView->isHidden = true;
    if (_bannerView->advert) _bannerView->advert->Hide();
}

void AdmobHelper::DestroyBannerView() {
    DebugEx::LogError("-------DestroyBannerView");
    if (_bannerView) AdU::Release(_bannerView->advert);
    _bannerView = nullptr;
    AdU::Post(kEventDelay, [] {
        DebugEx::LogError("-------OnDestroyBannerView");
        // Looked up when the call runs, since ADMgr may be gone after the delay.
        if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->OnDestroyBannerView();
    });
}
