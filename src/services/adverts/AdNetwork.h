// An advert network: it loads adverts by unit id, and each advert then tells what becomes of it.
#pragma once

#include "engine/core/OrderedMap.h"
#include "services/core/Result.h"

ENUM(AdFormat, Banner, Interstitial, Rewarded);
ENUM(AdPrecision, Unknown, Estimated, PublisherProvided, Precise);

struct AdPaidValue {
    AdPrecision precision = AdPrecision::Unknown;
    int64_t micros = 0; // millionths of the currency's unit
    std::string currency;
};

struct AdRequest {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    // The value of the targeting key "userGroup"; empty for none.
    std::string userGroup;
};

// A full-screen advert is shown once, and raises either failedToShow, or opened, paid, rewarded (if it was watched to
// the end) and closed. A banner may be shown and hidden at will, and raises opened and paid the first time.
// No event is raised inside a call, and none after Destroy.
class Advert {
public:
    // In pixels of the 1080-wide design, at the bottom of the screen.
    static constexpr int kBannerHeight = 150;

    virtual ~Advert() = default;

    Event<> opened;
    Event<const AdPaidValue&> paid;
    Event<> rewarded;
    Event<> closed;
    Event<const std::string&> failedToShow;

    virtual bool CanShow() const = 0;
    virtual bool IsExpired() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    // Who served it.
    virtual std::string AdapterName() const = 0;
    // "ad_value_string" (dollars), "ad_value_currency" or "ad_value_precision"; empty for any other key.
    virtual std::string Extra(std::string_view key) const = 0;
};

using AdvertPtr = std::shared_ptr<Advert>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // May be called by each adapter. Completes even when offline.
    virtual void Start(Finished done) = 0;
    virtual void SetConsent(bool granted) = 0;
    virtual void Load(const AdRequest& request, Answered<AdvertPtr> done) = 0;
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // Answers, when the player closes it, whether it was watched to the end.
    virtual void ShowFullScreen(AdFormat format, Reply<Result<bool>> watched) = 0;
    virtual void SetBannerVisible(bool visible) = 0;
};

// Advertises the game's own world. It follows the settings' advertScripts, which it reads at each load under the keys
// "unit/group", "*/group", "unit" and "*", in that order: Services::Get().settings.advertScripts["*"].fill = false.
std::shared_ptr<AdNetwork> MakeHouseAdNetwork();
