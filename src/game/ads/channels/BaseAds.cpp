/*
 * Runs one advert unit through load, show and hide, and raises what happens on a BaseAdsEvent
 * shared with its owner. Load or a re-showing Show sends a Request, OnLoadEnd stores the advert
 * and hooks up its events, and Show then plays it. The differences between networks and formats
 * are settled once, in TraitsOf, and read as flags everywhere else. Building the first BIGO unit
 * also starts that SDK, whose state all units share.
 */
#include "game/ads/channels/BaseAds.h"

#include "game/ads/AdU.h"
#include "game/core/DebugEx.h"
#include "services/Services.h"

namespace InitAds_BIGO {

namespace {

bool isIniting = false;
bool isInitReady = false;

void InitSDK() {
    // The first BIGO unit starts the SDK and the others return here. isIniting falls only when the
    // start is answered, so an unanswered start is not tried again.
    if (isInitReady || std::exchange(isIniting, true)) return;
    Services::Get().adverts->Start([] {
        isIniting = false;
        isInitReady = true;
        DebugEx::LogError("InitAds_BIGO isInitReady=true");
    });
}

}

}

namespace MyAds {

BaseAds::Traits BaseAds::TraitsOf(AdFormat format, AdsChannel channel) {
    const bool isBanner = format == AdFormat::Banner;
    if (channel == AdsChannel::Yandex)
        return {.reportsImpressions = true, .unloadedByShowing = format == AdFormat::Rewarded};
    return {.waitsForStart = isBanner, .reportsExpiry = !isBanner, .hidesByDestroying = isBanner};
}

BaseAds::BaseAds(AdFormat format, const RecordAdsIdData& unit, std::shared_ptr<const BaseAdsEvent> adsEvents)
    : format(format), adsId(unit.AdsId),
      logTag(Format("{0}{1}", unit.channel == AdsChannel::BIGO ? "Bigo" : "Yandex", format)),
      traits(TraitsOf(format, unit.channel)), adsEvents(std::move(adsEvents)) {
    DebugEx::LogErrorFormat("{0} Init ,adsid:{1}", logTag, adsId);
    if (unit.channel == AdsChannel::BIGO) InitAds_BIGO::InitSDK();
}

BaseAds::~BaseAds() { AdU::Release(advert); }

// Only a BIGO banner has to wait for the SDK; other units answer true from the beginning.
bool BaseAds::IsSDKInitReady() const { return !traits.waitsForStart || InitAds_BIGO::isInitReady; }

bool BaseAds::IsExpired() const {
    if (!traits.reportsExpiry) return false;
    if (!advert) DebugEx::LogError("错误：检测过期时发现没有广告对象");
    return advert && advert->IsExpired();
}

int BaseAds::Height() const {
    constexpr int kBannerHeight = 90;
    return format == AdFormat::Banner ? kBannerHeight : 0;
}

void BaseAds::Load() {
    // isLoading is raised only if nothing is loaded yet, because the || stops at a true isLoad.
    if (isLoad || std::exchange(isLoading, true)) return;
    Request(false);
}

void BaseAds::Request(bool showWhenLoaded) {
    // Replacing the object disowns the previous request, whose answer is then dropped. As a member
    // it also dies with this advert, so the captured `this` cannot outlive it.
    request = std::make_unique<Object>();
    AdU::Load(format, adsId, {}, {request.get(), [this, showWhenLoaded](const Result<AdvertPtr>& result) {
                                      OnLoadEnd(result, showWhenLoaded);
                                  }});
}

void BaseAds::OnLoadEnd(const Result<AdvertPtr>& result, bool showWhenLoaded) {
    isLoading = false;
    isLoad = result.Ok();
    // Copies, since a listener may destroy this.
    const std::shared_ptr<const BaseAdsEvent> events = adsEvents;
    const std::string unit = adsId;
    if (!isLoad) {
        DebugEx::LogErrorFormat("[{0}]-[Load]:failed, errorCode ={1}, error message = {2}", logTag, result.outcome,
                                result.error);
        // A reload made only to show a hidden banner again raises neither the load nor the failure
        // event, as its owner never asked for it.
        if (!showWhenLoaded) return events->OnFailedToLoadEvent(result.error);
        return DebugEx::LogError("由于BIGO SDK "
                                 "没有隐藏Banner功能！使用销毁替换Hide功能，这里当再显示时候需要先加载再显示，这里加载"
                                 "已经失败了，很难处理，放过了！");
    }
    DebugEx::LogErrorFormat("[{0}]-[Load]:successfully", logTag);
    advert = result.value;
    ForwardEvents();
    showWhenLoaded ? Show() : events->OnLoadEvent(unit);
}

void BaseAds::ForwardEvents() {
    // The copied pointer keeps the events alive during the call, and binding to `this` drops
    // events that are due after this advert is destroyed.
    const auto raising = [this](Event<> BaseAdsEvent::* slot) {
        return AdU::Later(0, Callback<>{this, [events = adsEvents, slot] { ((*events).*slot)(); }});
    };
    advert->opened.Add(raising(&BaseAdsEvent::OnOpeningEvent));
    advert->rewarded.Add(raising(&BaseAdsEvent::OnUserEarnedRewardEvent));
    advert->closed.Add(raising(&BaseAdsEvent::OnClosedEvent));
    if (traits.reportsImpressions) advert->opened.Add(raising(&BaseAdsEvent::OnDidRecordImpressionEvent));
    advert->failedToShow.Add(AdU::Later<const std::string&>(
        0, {this, [events = adsEvents](const std::string& error) { events->OnFailedToShowEvent(error); }}));
}

void BaseAds::Show() {
    if (!isLoad) {
        // A BIGO banner that was hidden has no advert left, so it is loaded again and shown from
        // OnLoadEnd.
        if (traits.hidesByDestroying) Request(true);
        return;
    }
    advert->Show();
    isShowing = format == AdFormat::Banner;
    // For a Yandex rewarded advert, this lets the next Load through; otherwise it would return at
    // once as already loaded.
    if (traits.unloadedByShowing) isLoad = false;
}

void BaseAds::Hide() {
    if (format != AdFormat::Banner) return;
    isShowing = isLoading = false;
    if (!traits.hidesByDestroying) return advert ? advert->Hide() : void();
    // Disowned before anything else, so a load still under way cannot bring the banner back after
    // the hide.
    request = nullptr;
    isLoad = false;
    AdU::Release(advert);
}

}
