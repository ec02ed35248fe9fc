/*
 * Decides whether the banner may show, asks the current channel to load, hide or destroy it, and
 * tells listeners how that went. The channel's reports are only stored when they arrive; Update
 * takes them up on the next frame. PreInit must run before CheckBannerAd, which reads showLevel,
 * and ShowBannerView relies on the verdict of the last check.
 */
#include "game/ads/units/BannerAD.h"

#include "engine/scene/Delay.h"
#include "game/ads/channels/AdChannel.h"
#include "game/config/HomeTables.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ScreenU.h"
#include "game/player/PlayerData.h"

void BannerAD::PreInit() {
    const AdsVo* bannerAdVo = AdsCFG::getVo("AdsBanner");
    // Without a table row there is no level to reach, and CheckBannerAd then refuses the banner.
    showLevel = bannerAdVo ? std::optional(bannerAdVo->ShowLevel) : std::nullopt;
}

void BannerAD::InitAdCallback() {
    CheckBannerAd();
    Delay(1, {this, &BannerAD::ShowBannerView});
}

void BannerAD::Update() {
    // Each report is cleared before it is acted on, so one that a listener sets off meanwhile
    // waits for the next update.
    if (const std::optional<bool> loaded = std::exchange(mNextFrameLoadEnd, std::nullopt))
        *loaded ? OnLoadSuccess() : OnLoadFail();
    // The report is dropped, not kept for later, if the banner has been hidden since.
    if (std::exchange(mNextFrameShownAgain, false) && !isHide) OnBannerAdLoaded(true);
    if (const std::optional<AdPaidValue> paid = std::exchange(mNextFrameEarn, std::nullopt))
        AdU::ReportRevenue(*paid, "BannerAd");
}

void BannerAD::CheckBannerAd() {
    isCanShowBanner = !PlayerData::HasRemoveAds() && showLevel && PlayerData::MaxUnlockLevelId() >= *showLevel &&
                      GameMgr::DeviceCanShowBanner && ScreenU::IsEnoughShowBanner();
    ScreenU::ResetPadScale();
}

void BannerAD::ShowBannerView() {
    DebugEx::LogErrorFormat("---------ShowBannerView {0}", isCanShowBanner);
    if (!isCanShowBanner) return;
    isHide = false;
    AdChannel::Current().LoadBannerView();
}

void BannerAD::HideBannerView() {
    isHide = true;
    AdChannel::Current().HideBannerView();
    isBannerLoaded = false;
}

void BannerAD::RemoveAds() {
    isCanShowBanner = isBannerLoaded = isBannerShowed = false;
    AdChannel::Current().DestroyBannerView();
}

void BannerAD::AddBannerShowCallback(Callback<bool> listener) {
    DebugEx::LogError("添加Banner广告加载回调");
    if (!PlayerData::HasRemoveAds()) OnBannerAdLoaded.Add(std::move(listener));
}

void BannerAD::RemoveBannerShowCallback(const Callback<bool>& listener) {
    DebugEx::LogError("移除Banner广告加载回调");
    if (!PlayerData::HasRemoveAds()) OnBannerAdLoaded.Remove(listener);
}

void BannerAD::OnLoadSuccess() {
    isBannerLoaded = isBannerShowed = true;
    if (!isHide) EventMgr::RuvEvent("Ads_Banner_Show");
    OnBannerAdLoaded(true);
    // Permission may have gone while the banner was loading, for instance through RemoveAds; the
    // banner is then destroyed after the listeners have been told.
    if (!isCanShowBanner) AdChannel::Current().DestroyBannerView();
}

void BannerAD::OnLoadFail() {
    isBannerLoaded = false;
    OnBannerAdLoaded(false);
}
