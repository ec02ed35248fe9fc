/*
 * Serves adverts that follow scripts from the settings. A load picks a script, waits its load time
 * and answers with an advert or a fault; the advert is then shown by the presenter held in
 * Services, and queues its events instead of raising them inside the call. Adverts of one network
 * share an AdScreen, which keeps full-screen adverts from overlapping and counts the banners
 * showing.
 */
#include "services/adverts/AdNetwork.h"

#include "engine/core/Time.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"

namespace {

constexpr double kMicrosPerDollar = 1e6;
constexpr const char* kHouseCurrency = "USD";

// What all adverts share.
struct AdScreen {
    // A count, since banners may overlap: with two shown and one hidden it is 1, and the banner
    // area stays visible.
    int visibleBanners = 0;
    bool isCovered = false;
};

// Looked up at each use, so a presenter set after the advert was loaded is still found. Null when
// there is none.
AdPresenter* HousePresenter() { return Services::Get().presenters.adverts.get(); }

class HouseAdvert final : public Advert, public std::enable_shared_from_this<HouseAdvert> {
public:
    HouseAdvert(AdFormat format, AdScript script, std::shared_ptr<AdScreen> screen)
        : format(format), script(script), screen(std::move(screen)), expiry(Time::RealNow() + script.lifetime) {}
    // A banner dropped while showing would otherwise stay in the shared count for good.
    ~HouseAdvert() override { Hide(); }

    // Banners neither wear out nor expire here; only Destroy ends them.
    bool CanShow() const override { return !isDestroyed && (format == AdFormat::Banner || !(wasShown || IsExpired())); }
    bool IsExpired() const override { return Time::RealNow() >= expiry; }

    void Show() override {
        // A refused show does not mark the advert as shown, so one refused because another covers
        // the screen can be tried again.
        if (const char* obstacle = Obstacle()) return Later([this, obstacle] { failedToShow(obstacle); });
        if (!std::exchange(wasShown, true)) {
            Later([this] { opened(); });
            Later([this] {
                // A price of 0.0025 gives 2500 micros; rounding keeps a product just below a whole
                // number from losing one.
                paid({AdPrecision::Precise, std::llround(script.price * kMicrosPerDollar), kHouseCurrency});
            });
        }
        if (format == AdFormat::Banner) return SetBannerShown(true);
        // Set before the presenter is called: if it answered within the call, setting this
        // afterwards would leave the screen covered.
        screen->isCovered = true;
        HousePresenter()->ShowFullScreen(format, Reply<Result<bool>>({shared_from_this(), &HouseAdvert::OnDismissed}));
    }

    void Hide() override { SetBannerShown(false); }

    void Destroy() override {
        Hide();
        // Events already queued test this flag when their turn comes, so they are dropped.
        isDestroyed = true;
        // Listeners often hold their advert.
        opened.Clear();
        paid.Clear();
        rewarded.Clear();
        closed.Clear();
        failedToShow.Clear();
    }

    std::string AdapterName() const override { return "House"; }

    std::string Extra(std::string_view key) const override {
        if (key == "ad_value_string") return Format("{0:0.######}", script.price);
        if (key == "ad_value_currency") return kHouseCurrency;
        return key == "ad_value_precision" ? std::to_string(int(AdPrecision::Precise)) : "";
    }

private:
    const char* Obstacle() const {
        if (!CanShow()) return "the advert is spent";
        if (!script.show || !HousePresenter()) return "the advert cannot be shown";
        return format != AdFormat::Banner && screen->isCovered ? "another advert is showing" : nullptr;
    }

    void SetBannerShown(bool shown) {
        // Only a change counts. Destroy and then the destructor both hide, yet the banner is
        // subtracted once.
        if (std::exchange(isBannerShown, shown) == shown) return;
        screen->visibleBanners += shown ? 1 : -1;
        if (HousePresenter()) HousePresenter()->SetBannerVisible(screen->visibleBanners > 0);
    }

    void OnDismissed(const Result<bool>& watched) {
        // Freed before the events are queued, so a listener of closed can show the next advert at
        // once. A failed answer earns no reward but still closes.
        screen->isCovered = false;
        if (format == AdFormat::Rewarded && watched.Ok() && watched.value) Later([this] { rewarded(); });
        Later([this] { closed(); });
    }

    void Later(std::function<void()> raise) {
        ServiceLink::After(0, {shared_from_this(), [this, raise] {
                                   if (!isDestroyed) raise();
                               }});
    }

    AdFormat format;
    AdScript script;
    std::shared_ptr<AdScreen> screen;
    double expiry;
    bool wasShown = false;
    bool isBannerShown = false;
    bool isDestroyed = false;
};

class HouseAdNetwork final : public AdNetwork {
public:
    void Start(Finished done) override {
        ServiceLink::Send(Service::Adverts, Unowned([done] { done({}); }));
    }

    // House adverts are the same for everyone.
    void SetConsent(bool) override {}

    void Load(const AdRequest& request, Answered<AdvertPtr> done) override {
        // The script is copied now, so later changes to the settings do not touch a load under
        // way. The answer captures the shared screen and not the network, which may be gone by
        // then.
        const AdScript script = ScriptOf(request);
        const auto serve = [request, script, screen = screen]() -> Result<AdvertPtr> {
            if (request.unitId.empty()) return Status::Faulted("no unit id");
            if (!script.fill) return Status::Faulted("no fill");
            return AdvertPtr(std::make_shared<HouseAdvert>(request.format, script, screen));
        };
        ServiceLink::After(script.loadTime,
                           Unowned([done, serve] { ServiceLink::Call(Service::Adverts, done, serve); }));
    }

private:
    static AdScript ScriptOf(const AdRequest& request) {
        const std::string group = "/" + request.userGroup;
        for (const std::string& key : {request.unitId + group, "*" + group, request.unitId, std::string("*")}) {
            if (const AdScript* script = Services::Get().settings.advertScripts.Find(key)) return *script;
        }
        return {};
    }

    std::shared_ptr<AdScreen> screen = std::make_shared<AdScreen>();
};

}

std::shared_ptr<AdNetwork> MakeHouseAdNetwork() { return std::make_shared<HouseAdNetwork>(); }
