/*
 * Serves adverts from waterfalls of units: one holder each for rewarded adverts and interstitials,
 * and a banner that keeps changing. The holders turn waterfall events into the listeners' answers
 * or into reports to ADMgr. A banner that loads is shown, and 8 s later LoadNext prepares its
 * successor, which takes its place once loaded; a failure queues another try. These steps run
 * after waits, so each asks StillWanted first, and isBannerCanShow is what stops the cycle.
 */
#include "game/ads/channels/MyAdsManager.h"

#include "game/ads/ADMgr.h"

namespace {

constexpr float kWaterfallCoverTime = 0.1f;
constexpr float kBannerShowTime = 8;

// type_identity_t keeps Args from being deduced from the handler. The caller names them, and can
// then pass a lambda or a braced owner and function.
template <class... Args>
Callback<Args...> AfterEventDelay(std::type_identity_t<Callback<Args...>> handler) {
    return AdU::Later(AdU::kEventDelay, std::move(handler));
}

}

MyAdsManager& MyAdsManager::Instance() {
    static MyAdsManager& instance = *new MyAdsManager;
    return instance;
}

void MyAdsManager::Init(Callback<> callback) {
    // There is nothing to wait for, so the callback runs before Init returns, and it runs again on
    // every further call.
    isInited = true;
    callback();
}

MyAdsManager::FullScreenHolder::FullScreenHolder(KVAdKind kind)
    : kind(kind),
      waterfall(AdU::FormatOf(kind), kind == KVAdKind::RV ? AdsIdData::RVAdsIds() : AdsIdData::InterstitialAdsIds(),
                kind == KVAdKind::RV ? RewardedEvents() : InterstitialEvents()) {}

Callback<const std::string&> MyAdsManager::FullScreenHolder::EndsLoad(const char* line, bool success) {
    return AfterEventDelay<const std::string&>({this, [this, line, success](const std::string& detail) {
                                                    DebugEx::LogErrorFormat(line, detail);
                                                    // Success and failure share this one callback and
                                                    // the first to come takes it, so a load is answered
                                                    // once.
                                                    std::exchange(listeners.loadEnd, nullptr)(success);
                                                }});
}

// A failed show ends as a close does, told as a show that failed: it never played.
MyAds::BaseAdsEvent MyAdsManager::FullScreenHolder::RewardedEvents() {
    // Both endings take the same listener, so whichever comes first decides: true for a close,
    // false for a failed show.
    const Callback<> end = AfterEventDelay<>({this, [this] { std::exchange(listeners.closed, nullptr)(true); }});
    const Callback<> failed = AfterEventDelay<>({this, [this] { std::exchange(listeners.closed, nullptr)(false); }});
    MyAds::BaseAdsEvent events;
    events.OnLoadEvent.Add(EndsLoad("RV加载成功 自建聚合 adsId:{0}", true));
    events.OnFailedToLoadEvent.Add(EndsLoad("RV加载失败 自建聚合 errMsg:{0}", false));
    // Delayed as long as the close is, so a reward raised before the close is also told before it.
    events.OnUserEarnedRewardEvent.Add(AfterEventDelay<>({this, [this] { std::exchange(onRVRewards, nullptr)(); }}));
    events.OnFailedToShowEvent.Add(Unowned([failed] { failed(); }));
    events.OnClosedEvent.Add({this, [this, end] {
                                  DebugEx::LogError("RV关闭 自建聚合");
                                  // The holder is reset at once, while the listener hears of the
                                  // close only after the event delay.
                                  Reset();
                                  end();
                              }});
    return events;
}

MyAds::BaseAdsEvent MyAdsManager::FullScreenHolder::InterstitialEvents() {
    const auto closes = [](const char* line) {
        // The lambda takes no arguments, so it serves both the close event and the failure event,
        // whose error text is left out.
        return Unowned([line] {
            DebugEx::LogError(line);
            ADMgr::Instance()->OnInterstitialAdClose(InterstitialADType::MyWaterfall, false);
        });
    };
    MyAds::BaseAdsEvent events;
    events.OnLoadEvent.Add(EndsLoad("插屏加载成功 自建聚合", true));
    events.OnFailedToLoadEvent.Add(EndsLoad("插屏加载失败 自建聚合", false));
    events.OnClosedEvent.Add(AfterEventDelay<>(closes("插屏关闭 自建聚合")));
    events.OnFailedToShowEvent.Add(AfterEventDelay<const std::string&>(closes("插屏显示失败 自建聚合")));
    return events;
}

void MyAdsManager::FullScreenHolder::Load(Listeners newListeners) {
    DebugEx::LogError(kind == KVAdKind::RV ? "RV加载 自建聚合" : "插屏加载开始 自建聚合");
    listeners = std::move(newListeners);
    waterfall.Load();
}

bool MyAdsManager::FullScreenHolder::Show(Callback<> onReward) {
    DebugEx::LogError(kind == KVAdKind::RV ? "RV显示 自建聚合" : "插屏显示开始 自建聚合");
    onRVRewards = std::move(onReward);
    if (!IsLoaded()) return false;
    // The waterfall waits 0.02 s before showing, which gives the cover raised on the next line
    // time to be drawn first. The cover stays for 0.1 s.
    waterfall.Show(AdU::kShowDelay);
    AdU::FlashBlackCover(kWaterfallCoverTime);
    if (kind == KVAdKind::Int) {
        // Timed from this call, because InterstitialEvents does not listen for the opening event.
        // The show is reported when the cover's time is up.
        Delay(kWaterfallCoverTime, [] { ADMgr::Instance()->OnInterstitialAdShow(InterstitialADType::MyWaterfall); });
    }
    return true;
}

MyAdsManager::Banner MyAdsManager::MakeBanner() {
    MyAds::BaseAdsEvent events;
    // Every banner holder reports to these same methods of the manager, which tell the holders
    // apart only by loadBanner and showBanner.
    events.OnLoadEvent.Add(AfterEventDelay<const std::string&>({this, &MyAdsManager::OnBannerLoaded}));
    events.OnFailedToLoadEvent.Add(AdU::Later<const std::string&>(0, {this, &MyAdsManager::OnBannerLoadFailed}));
    events.OnFailedToShowEvent.Add(AfterEventDelay<const std::string&>(
        [](const std::string& errMsg) { DebugEx::LogErrorFormat("Banner显示失败 自建聚合 :{0}", errMsg); }));
    return std::make_shared<MyAds::WaterfallAds>(AdFormat::Banner, AdsIdData::BannerAdsIds(), events);
}

// Besides answering, this destroys the banners when they are no longer wanted. That clears away
// one that finished loading after DestroyBannerView had already run.
bool MyAdsManager::StillWanted() {
    if (!isBannerCanShow) DestroyAllBanner();
    return isBannerCanShow;
}

void MyAdsManager::LoadBannerView() {
    isBannerCanShow = true;
    QueueBannerLoad({this, [this] {
                         if (!StillWanted()) return;
                         // Must come before the check below, which would otherwise take a hung
                         // load for one in progress and never ask again.
                         loadBanner->MoveOnFromAHungLoad();
                         if (loadBanner->IsLoad() || loadBanner->IsLoading())
                             return DebugEx::LogError("Banner已经在加载中 自建聚合");
                         DebugEx::LogError("Banner加载 自建聚合");
                         loadBanner->Load();
                     }});
}

void MyAdsManager::OnBannerLoaded(const std::string& adsId) {
    if (!StillWanted()) return;
    DebugEx::LogErrorFormat("Banner加载成功 自建聚合 adsId:{0}", adsId);
    ADMgr::Instance()->OnBannerAdLoadSuccess();
    const Banner replaced = std::exchange(showBanner, loadBanner);
    // The new banner is shown before the old one is destroyed, so the place is not left empty
    // between them.
    showBanner->Show(0);
    // The loaded holder can be the one already in showBanner, and destroying it would remove the
    // banner just shown.
    if (replaced && replaced != showBanner) {
        replaced->Destroy();
        // Kept for reuse, so two holders take turns: A is shown, B is made and replaces it, then A
        // loads again to replace B.
        poolBanner = replaced;
    }
    Delay(kBannerShowTime, {this, &MyAdsManager::LoadNext});
}

void MyAdsManager::LoadNext() {
    if (!StillWanted()) return;
    QueueBannerLoad({this, [this] {
                         if (!StillWanted()) return;
                         DebugEx::LogError("Banner加载下一个 自建聚合");
                         // After a hide the spare can be the very holder that is on screen again.
                         loadBanner = poolBanner && poolBanner != showBanner ? poolBanner : MakeBanner();
                         loadBanner->Load();
                     }});
}

void MyAdsManager::OnBannerLoadFailed(const std::string& errMsg) {
    if (!StillWanted()) return;
    DebugEx::LogErrorFormat("Banner加载失败 自建聚合 errMsg:{0}", errMsg);
    QueueBannerLoad({this, [this] {
                         if (!StillWanted()) return;
                         DebugEx::LogError("Banner再次加载 自建聚合");
                         // The same holder tries again, with no limit on the number of tries. The
                         // queue's wait spaces them out, and StillWanted ends them.
                         loadBanner->Load();
                     }});
}

void MyAdsManager::DestroyBannerView() {
    // Lowered first, so that steps already queued or delayed stop at StillWanted.
    isBannerCanShow = false;
    DestroyAllBanner();
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->OnDestroyBannerView();
}

void MyAdsManager::DestroyAllBanner() {
    if (showBanner) {
        showBanner->Destroy();
        poolBanner = std::exchange(showBanner, nullptr);
    }
    // Not tested for null, so loadBanner must always hold a banner. Just after a load it is the
    // same holder as showBanner, and Destroy then runs on it twice.
    loadBanner->Destroy();
}
