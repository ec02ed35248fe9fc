// The main channel: its start, its classic rewarded advert and interstitial, and its banner.
#pragma once

#include "game/ads/channels/AdChannel.h"

class AdmobHelper final : public AdChannel {
public:
    static AdmobHelper& Instance();

    void Init(Callback<> initCallback) override;
    bool IsReady() const override { return isInitReady; }
    AdHolder& Holder(KVAdKind kind) override { return kind == KVAdKind::RV ? video : interstitial; }

    void LoadBannerView() override;
    void HideBannerView() override;
    void DestroyBannerView() override;

private:
    class FullScreenHolder final : public AdHolder {
    public:
        explicit FullScreenHolder(KVAdKind kind) : kind(kind) {}

        bool IsLoaded() const override { return isLoaded; }
        void Load(Listeners newListeners) override;
        bool Show(Callback<> onReward) override;
        void Reset() override;
        // A load unanswered for 50 s is given up as failed, and its answer, should it come, is let go.
        void KeepLoading() override;

    private:
        void OnLoadEnd(const Result<AdvertPtr>& result, const Listeners& newListeners);
        void RegisterVideoEventHandlers();
        void RegisterInterstitialEventHandlers();
        void OnVideoAdEnd(bool showFailed);
        void OnInterstitialAdEnd();
        const char* WhyNotShowable() const;

        KVAdKind kind;
        bool isLoaded = false;
        AdvertPtr advert;
        Listeners listeners;
        Callback<> rewardCallback;
        // The load in flight: its number, when it was asked for (real time), and who waits for its end.
        int loadGeneration = 0;
        std::optional<double> loadAskedAt;
        Callback<bool> pendingLoadEnd;
    };

    struct BannerView : Object {
        AdvertPtr advert;
        bool isLoading = false;
        bool isHidden = false;
    };

    void CreateBannerView();
    void RequestBanner();
    void OnBannerLoadEnd(const Result<AdvertPtr>& result);

    bool isInit = false;
    bool isInitReady = false;
    FullScreenHolder video{KVAdKind::RV};
    FullScreenHolder interstitial{KVAdKind::Int};
    // Never cleared: a banner that was destroyed stays away for the rest of the run.
    bool isBannerCreat = false;
    std::unique_ptr<BannerView> _bannerView;
};
