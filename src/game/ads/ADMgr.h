// The one door through which screens reach adverts.
#pragma once

#include "engine/core/Callback.h"

class ADMgr : public Object {
public:
    // Missing until start-up has made it.
    static Ref<ADMgr> Instance();

    // The steps of start-up, in order. PassOnConsent tells the networks what the player answered.
    void InitUMP();
    void PassOnConsent();
    void PreInit();
    void InitAd(bool isNewPlayer);

    void HideBannerView();
    static inline int NoAdGameCount = 0; // levels since the last interstitial

    static inline int NoAdGameFailedCount = 0;
    bool IsCanLoadInterstitialAd(bool isLevelFailed);
    void PreLoadInterstitialAd();
    bool IsCanShowInterstitialAd(bool isLevelFailed);
    // False when it was refused. Otherwise `ended` is told whether it was seen.
    bool ShowInterstitialAd(Callback<bool> ended);

    void CheckAds();
    void CheckBannerAd();
    void ShowBannerView();
    bool isCanShowBanner();
    bool isRvAdLoading();
    bool isInterstitialAdLoading();
};
