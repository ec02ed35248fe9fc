// The one door through which screens reach adverts.
#pragma once

#include "engine/core/Ref.h"

class ADMgr : public Object {
public:
    // Missing until start-up has made it.
    static Ref<ADMgr> Instance();

    void CheckAds();
    void CheckBannerAd();
    void ShowBannerView();
    bool isCanShowBanner();
    bool isRvAdLoading();
    bool isInterstitialAdLoading();
};
