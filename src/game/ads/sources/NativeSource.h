// A native advert shown full screen. Under the mediation's rule it walks its chain's native window of floors.
#pragma once

#include "game/ads/sources/AdSource.h"

class NativeSource final : public RetryingSource {
public:
    NativeSource(KVAdKind kind, bool useKvLowRule, Query<AdPrice> readKv1Price);
    ~NativeSource() override { AdU::Release(nativeAd); }

    // Every frame; a load left unanswered for 50 s fails, and the next group of the window or the retry pause follows.
    void Load() override;
    bool Show(Callback<bool> actionEnd, float nextLoadWaitTime) override;
    void Close() override;

private:
    bool LoadsOneAtATime() const override;
    void Request() override;
    void RequestAd(const std::string& group);
    void OnLoadSuccess(AdvertPtr advert);
    void OnLoadFail(const std::string& error);
    void ListenToAdvert();
    void OnOpened();
    void OnEnd(bool showFailed);
    void SetEarn(const AdPaidValue& paid);

    bool useKvLowRule;
    Query<AdPrice> readKv1Price;
    AdvertPtr nativeAd;
    // The request in flight: its number, and when it was made (real time).
    int requestGeneration = 0;
    std::optional<double> askedAt;
};
