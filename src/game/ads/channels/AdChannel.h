// A way to the advert networks. A run uses one: AdmobHelper, or MyAdsManager for players in Russia.
#pragma once

#include "game/ads/AdU.h"

// Holds one full-screen advert at a time. An interstitial reports its show, revenue and close to ADMgr itself.
class AdHolder : public Object {
public:
    struct Listeners {
        Callback<bool> loadEnd;
        // Of a rewarded advert. `closed` is told false after a failed show.
        Callback<const AdPaidValue&> earned;
        Callback<bool> closed;
    };

    virtual bool IsLoaded() const = 0;
    virtual void Load(Listeners listeners) = 0;
    virtual bool Show(Callback<> onReward) = 0;
    // Drops the advert.
    virtual void Reset() = 0;
    // Called while its load is pending: a network that never answers must not hold it for good.
    virtual void KeepLoading() {}
};

class AdChannel : public Object {
public:
    static AdChannel& Current();

    virtual void Init(Callback<> done) = 0;
    virtual bool IsReady() const = 0;
    virtual AdHolder& Holder(KVAdKind kind) = 0;

    // Loads a banner, or shows the one there is.
    virtual void LoadBannerView() = 0;
    virtual void HideBannerView() = 0;
    virtual void DestroyBannerView() = 0;

protected:
    static void QueueBannerLoad(Callback<> load);
};
