// Downloads that a player did not ask for give way while an advert loads.
#include "game/ads/ADMgr.h"
#include "game/resources/ResMgr.h"

bool ResMgr::IsAdvertLoading() {
    const auto ads = ADMgr::Instance();
    return ads && (ads->isRvAdLoading() || ads->isInterstitialAdLoading());
}
