/*
 * Loads, shows and ends a native advert, either with a single default request or, under
 * useKvLowRule, by walking the groups that the request chain names. Request starts the walk,
 * RequestAd sends one request, and OnLoadFail moves on to the next group until none is left.
 * requestGeneration ties each answer to the request in flight, and Load, called every frame, gives
 * up one that has taken too long. Once shown, a rewarded advert is ended here through the viewer,
 * while an interstitial's events are passed to ADMgr.
 */
#include "game/ads/sources/NativeSource.h"

#include "game/ads/ADMgr.h"
#include "game/ads/kv/KVGroupHelper.h"
#include "game/core/DeviceU.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Seconds between a failed group and the request for the next one.
constexpr float kNativeLayerDelay = 2;
// Seconds before loading again once a rewarded advert has ended; it replaces the pause set when
// the advert was shown.
constexpr float kNativeRestAfterShow = 2;

}

NativeSource::NativeSource(KVAdKind kind, bool useKvLowRule, Query<AdPrice> readKv1Price)
    : RetryingSource(kind, kind == KVAdKind::RV ? AdLoadType::NativeRV : AdLoadType::NativeInterstitial),
      useKvLowRule(useKvLowRule), readKv1Price(std::move(readKv1Price)) {}

bool NativeSource::LoadsOneAtATime() const {
    // Under the mediation's rule the kind and tier decide, and the device is not asked: an
    // interstitial gets false at every tier.
    return useKvLowRule ? IsRewarded() && KVGroupHelper::Tier() == KVAdTier::Low : DeviceU::IsOneAdInRaw();
}

void NativeSource::Load() {
    if (isLoading && askedAt && Time::RealNow() - *askedAt > AdU::kLongestLoad) {
        // Raising the number first makes a late answer count as stale. Clearing askedAt keeps the
        // timeout from firing again during the pause before the next group, when no request is
        // out.
        ++requestGeneration;
        askedAt.reset();
        OnLoadFail("timeout");
    }
    RetryingSource::Load();
}

void NativeSource::Request() {
    // The chain picks the first group from two prices, this source's last paid one and that of the
    // first slot. Without the rule the group is empty and the request goes out as the default one.
    RequestAd(useKvLowRule ? KVGroupHelper::Chain(kind).StartNativeWindow(OnPaid, readKv1Price()) : "");
}

void NativeSource::RequestAd(const std::string& group) {
    DebugEx::LogError(IsRewarded() ? "开始加载Native激励广告" : "开始加载Native插屏广告");
    if (useKvLowRule) KVLog::Write(kind, "Native 请求分组={0}", group.empty() ? "default" : group);
    const char* unit = KVAdDebugOverride::IsNativeTest() ? "native.test"
                       : IsRewarded()                    ? "native.rewarded"
                                                         : "native.interstitial";
    // Each group of a walk gets its own number. If request 3 times out the number becomes 4 and
    // the next group is asked as 5, so a late answer to 3 matches neither and its advert is
    // destroyed.
    const int generation = ++requestGeneration;
    askedAt = Time::RealNow();
    AdU::Load(AdU::FormatOf(kind), unit, group, {this, [this, generation](const Result<AdvertPtr>& result) {
                                                     // The answer to a request given up comes too late to count.
                                                     if (generation != requestGeneration) {
                                                         if (result.Ok()) result.value->Destroy();
                                                         return;
                                                     }
                                                     askedAt.reset();
                                                     result.Ok() ? OnLoadSuccess(result.value)
                                                                 : OnLoadFail(result.error);
                                                 }});
}

void NativeSource::OnLoadSuccess(AdvertPtr advert) {
    using KVAdDebugOverride::Target;
    DebugEx::LogErrorFormat(IsRewarded() ? "加载Native激励广告-成功: {0}" : "加载Native插屏广告 成功: {0}",
                            advert->AdapterName());
    nativeAd = std::move(advert);
    ListenToAdvert();
    Loaded = KVAdDebugOverride::ApplyLoaded(IsRewarded() ? Target::RvNative : Target::IntNative,
                                            AdU::ReadLoadedValue(*nativeAd));
    // The chain learns the price before EndLoad announces the success, so whoever reacts to the
    // load finds the chain up to date.
    if (useKvLowRule) KVGroupHelper::Chain(kind).OnNativeLoaded(Loaded);
    EndLoad(true);
}

// Ends a request that failed or timed out. EndLoad is held back while the window has another
// group, so the whole walk counts as one load: with three groups, two failures each lead to a
// delayed request and only the third ends the load.
void NativeSource::OnLoadFail(const std::string& error) {
    DebugEx::LogErrorFormat(IsRewarded() ? "加载Native激励广告-失败" : "加载Native插屏广告 失败：{0}", error);
    const std::optional<std::string> next =
        useKvLowRule ? KVGroupHelper::Chain(kind).TryAdvanceNativeWindow() : std::nullopt;
    if (!next) return EndLoad(false);
    Delay(kNativeLayerDelay, {this, [this, next] { RequestAd(*next); }});
}

void NativeSource::ListenToAdvert() {
    nativeAd->opened.Add(AdU::Later(0, Callback<>{this, &NativeSource::OnOpened}));
    nativeAd->paid.Add(AdU::Later<const AdPaidValue&>(0, {this, &NativeSource::SetEarn}));
    nativeAd->rewarded.Add(AdU::Later(0, Callback<>{this, [this] {
                                                        if (isOpening && IsRewarded()) viewer.Earned();
                                                    }}));
    nativeAd->closed.Add(AdU::Later(0, Callback<>{this, [this] { OnEnd(false); }}));
    nativeAd->failedToShow.Add(AdU::Later<const std::string&>(0, {this, [this] { OnEnd(true); }}));
}

bool NativeSource::Show(Callback<bool> actionEnd, float nextLoadWaitTime) {
    // Takes the loaded flag as it tests it, so a second call is refused until another load
    // succeeds.
    if (!std::exchange(isLoaded, false)) return false;
    Loaded = nullptr;
    isOpening = true;
    if (IsRewarded()) {
        RefreshLoadCD(nextLoadWaitTime);
        viewer.Begin(std::move(actionEnd));
    } else {
        DebugEx::LogError("Native插屏广告 打开");
        UIMgr::Instance()->isWebviewOut = true;
        // Posted, so that the unit has taken note of the screen's callback by then.
        if (!useKvLowRule) AdU::Post(0, [] { ADMgr::Instance()->OnInterstitialAdShow(InterstitialADType::Native); });
    }
    // Comes after isOpening and the viewer are set, because the advert's events are dropped unless
    // isOpening is true.
    nativeAd->Show();
    return true;
}

void NativeSource::OnOpened() {
    // Without the rule Show has already posted the interstitial's opening, so reporting it here
    // would count it twice.
    if (!useKvLowRule || !isOpening) return;
    IsRewarded() ? KVGroupHelper::Chain(kind).RecordNativeOpened()
                 : ADMgr::Instance()->OnInterstitialAdShow(InterstitialADType::Native);
}

void NativeSource::OnEnd(bool showFailed) {
    if (!isOpening) return;
    if (!IsRewarded()) {
        DebugEx::LogError("Native插屏广告 关闭");
        // An interstitial is not closed here: isOpening stays set until Close is called. A failed
        // show is passed on as a failure only under the mediation's rule, and otherwise as an
        // ordinary close.
        return ADMgr::Instance()->OnInterstitialAdClose(InterstitialADType::Native, showFailed && useKvLowRule);
    }
    // The source is emptied and its pause set before the viewer is answered, so code run by that
    // answer sees a finished advert.
    Close();
    RefreshLoadCD(kNativeRestAfterShow);
    viewer.End(showFailed);
}

void NativeSource::Close() {
    isOpening = false;
    Loaded = nullptr;
    AdU::Release(nativeAd);
}

void NativeSource::SetEarn(const AdPaidValue& paid) {
    // An interstitial's revenue is handed to ADMgr alone; a rewarded one's price is kept and its
    // revenue reported below.
    if (!IsRewarded()) {
        DebugEx::LogError("Native 插屏报价");
        return ADMgr::Instance()->OnInterstitialAdEarn(InterstitialADType::Native, paid);
    }
    SetOnPaid(AdU::PriceOf(paid));
    DebugEx::LogErrorFormat("激励广告Native 报价:{0}", ecpm);
    AdU::ReportRevenue(paid, "RewardAd_Native", AdU::TrackerOrder::BeforeEvents);
}
