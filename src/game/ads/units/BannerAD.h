// The banner at the bottom of the screen: whether it may show, and who wants to know when it does.
#pragma once

#include "game/ads/units/BaseAD.h"

struct AdsVo;

class BannerAD final : public BaseAD {
public:
    void PreInit() override;
    void InitAdCallback() override;
    void Update() override;

    void CheckBannerAd();
    void ShowBannerView();
    void HideBannerView();
    void RemoveAds();
    void AddBannerShowCallback(Callback<bool> listener);
    void RemoveBannerShowCallback(const Callback<bool>& listener);
    void OnBannerAdLoadShow() { OnBannerAdLoaded(true); }

    // The channel's reports. The first two are acted on in the next update.
    void SetLoadEnd(bool success) { mNextFrameLoadEnd = success; }
    void SetEarn(const AdPaidValue& value) { mNextFrameEarn = value; }
    void OnDestroyBannerView() { isBannerLoaded = isBannerShowed = false; }
    // A banner shown again comes without a load: the screens that keep it away hear of it on the next update as of a
    // loaded one, once the window that gave it back has gone with its own listener.
    void SetShownAgain() { mNextFrameShownAgain = true; }
    // A window has put the banner away until it shows it again.
    bool IsHidden() const { return isHide; }

    bool isCanShowBanner = false;
    bool isBannerLoaded = false;
    bool isBannerShowed = false;

private:
    void OnLoadSuccess();
    void OnLoadFail();

    Event<bool> OnBannerAdLoaded;
    std::optional<int> showLevel;
    bool isHide = false;
    std::optional<bool> mNextFrameLoadEnd;
    bool mNextFrameShownAgain = false;
    std::optional<AdPaidValue> mNextFrameEarn;
};
