// One advert of one unit of the second channel. The two networks differ only in the few ways that Traits lists.
#pragma once

#include "game/ads/channels/AdsIdData.h"

namespace MyAds {

struct BaseAdsEvent {
    Event<const std::string&> OnLoadEvent; // with the unit
    Event<const std::string&> OnFailedToLoadEvent;
    Event<> OnOpeningEvent;
    Event<> OnClosedEvent;
    Event<const std::string&> OnFailedToShowEvent;
    Event<> OnDidRecordImpressionEvent;
    Event<> OnUserEarnedRewardEvent;
};

// It raises its events from the main thread's queue, never inside the network's call, so a listener may destroy it.
class BaseAds final : public Object {
public:
    BaseAds(AdFormat format, const RecordAdsIdData& unit, std::shared_ptr<const BaseAdsEvent> adsEvents);
    ~BaseAds() override;

    bool IsSDKInitReady() const;
    bool IsLoad() const { return isLoad; }
    bool IsLoading() const { return isLoading; }
    bool IsShowing() const { return isShowing; }
    bool IsExpired() const;
    int Height() const;

    void Load();
    void Show();
    void Hide();

private:
    struct Traits {
        bool waitsForStart = false;
        bool reportsExpiry = false;
        bool reportsImpressions = false;
        // It cannot be hidden: it is destroyed, and loaded again to be shown.
        bool hidesByDestroying = false;
        bool unloadedByShowing = false;
    };

    static Traits TraitsOf(AdFormat format, AdsChannel channel);
    void Request(bool showWhenLoaded);
    void OnLoadEnd(const Result<AdvertPtr>& result, bool showWhenLoaded);
    void ForwardEvents();

    AdFormat format;
    std::string adsId;
    std::string logTag;
    Traits traits;
    std::shared_ptr<const BaseAdsEvent> adsEvents;
    AdvertPtr advert;
    // Replaced to disown a load that is under way.
    std::unique_ptr<Object> request;
    bool isLoad = false;
    bool isLoading = false;
    bool isShowing = false;
};

}
