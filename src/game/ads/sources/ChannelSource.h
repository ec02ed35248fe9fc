// The advert that the run's channel holds: the classic one of the main channel, or that of the waterfall.
#pragma once

#include "game/ads/sources/AdSource.h"

class AdHolder;

class ChannelSource final : public RetryingSource {
public:
    explicit ChannelSource(KVAdKind kind);
    ~ChannelSource() override;

    void Load() override;
    bool Show(Callback<bool> actionEnd, float nextLoadWaitTime) override;
    void Close() override;

private:
    struct LogLines;

    bool LoadsOneAtATime() const override;
    void Request() override;
    void SetLoadEnd(bool success);
    bool ShowVideoAd(Callback<bool> actionEnd, float nextLoadWaitTime);
    bool ShowInterstitialAd();
    void SetVideoAdClose(bool wasShown);
    void SetEarn(const AdPaidValue& paid);
    const LogLines& Lines() const;

    bool isWaterfall;
    AdHolder& holder;
    // Whether it has shown the advert that the holder has.
    bool isUsed = false;
};
