/*
 * Gives ADMgr methods whose bodies report NOT_BUILT() and, where a value is due, return an empty
 * Ref or false. A caller that tests Instance() before use, as the scene hooks do, then skips its
 * work, and the loading and showing questions read as nothing under way.
 */
#include "engine/core/Fault.h"
#include "game/ads/ADMgr.h"

Ref<ADMgr> ADMgr::Instance() {
    NOT_BUILT();
    return {};
}
bool ADMgr::isCanShowBanner() {
    NOT_BUILT();
    return false;
}
bool ADMgr::isRvAdLoading() {
    NOT_BUILT();
    return false;
}
bool ADMgr::isInterstitialAdLoading() {
    NOT_BUILT();
    return false;
}

void ADMgr::CheckAds() { NOT_BUILT(); }
void ADMgr::CheckBannerAd() { NOT_BUILT(); }
void ADMgr::ShowBannerView() { NOT_BUILT(); }
void ADMgr::InitUMP() { NOT_BUILT(); }
void ADMgr::PassOnConsent() { NOT_BUILT(); }
void ADMgr::PreInit() { NOT_BUILT(); }
void ADMgr::InitAd(bool) { NOT_BUILT(); }
void ADMgr::HideBannerView() { NOT_BUILT(); }
bool ADMgr::IsCanLoadInterstitialAd(bool) {
    NOT_BUILT();
    return false;
}
void ADMgr::PreLoadInterstitialAd() { NOT_BUILT(); }
bool ADMgr::IsCanShowInterstitialAd(bool) {
    NOT_BUILT();
    return false;
}
bool ADMgr::ShowInterstitialAd(Callback<bool>) {
    NOT_BUILT();
    return false;
}
