// The second channel: the game's own waterfall over two networks, with a banner that rotates.
#pragma once

#include "game/ads/channels/AdChannel.h"
#include "game/ads/channels/WaterfallAds.h"

class MyAdsManager final : public AdChannel {
public:
    static MyAdsManager& Instance();

    void Init(Callback<> callback) override;
    bool IsReady() const override { return isInited; }
    AdHolder& Holder(KVAdKind kind) override { return kind == KVAdKind::RV ? rv : interstitial; }

    void LoadBannerView() override;
    void HideBannerView() override { DestroyBannerView(); }
    void DestroyBannerView() override;

private:
    class FullScreenHolder final : public AdHolder {
    public:
        explicit FullScreenHolder(KVAdKind kind);

        bool IsLoaded() const override { return waterfall.IsLoad(); }
        void Load(Listeners newListeners) override;
        bool Show(Callback<> onReward) override;
        void Reset() override { waterfall.Destroy(); }
        void KeepLoading() override { waterfall.MoveOnFromAHungLoad(); }

    private:
        MyAds::BaseAdsEvent RewardedEvents();
        MyAds::BaseAdsEvent InterstitialEvents();
        Callback<const std::string&> EndsLoad(const char* line, bool success);

        KVAdKind kind;
        Listeners listeners;
        Callback<> onRVRewards;
        MyAds::WaterfallAds waterfall;
    };

    using Banner = std::shared_ptr<MyAds::WaterfallAds>;

    Banner MakeBanner();
    // False, after destroying the banners, when none is wanted any more.
    bool StillWanted();
    void OnBannerLoaded(const std::string& adsId);
    void OnBannerLoadFailed(const std::string& errMsg);
    void LoadNext();
    void DestroyAllBanner();

    bool isInited = false;
    FullScreenHolder interstitial{KVAdKind::Int};
    FullScreenHolder rv{KVAdKind::RV};
    // Two holders take turns: one on screen, the other loading the next banner.
    Banner loadBanner = MakeBanner();
    Banner showBanner;
    Banner poolBanner;
    bool isBannerCanShow = true;
};
