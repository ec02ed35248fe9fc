// What the adverts answer the foundation (game/core/FeatureHooks.h).
#include "game/ads/ADMgr.h"
#include "game/core/FeatureHooks.h"

// Fills the foundation's advert hooks with lambdas that fetch ADMgr afresh at each call. While
// there is none, the two questions answer false and the three scene events do nothing.
HOOK_SET(AdHooks::started, [] { return bool(ADMgr::Instance()); });
HOOK_SET(AdHooks::bannerMayShow, [] { return ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner(); });
HOOK_SET(AdHooks::sceneChanges, [] {
    if (const auto ads = ADMgr::Instance()) ads->CheckAds();
});
HOOK_SET(AdHooks::sceneLeft, [] {
    if (const auto ads = ADMgr::Instance()) ads->CheckBannerAd();
});
HOOK_SET(AdHooks::sceneShown, [] {
    if (const auto ads = ADMgr::Instance()) ads->ShowBannerView();
});
