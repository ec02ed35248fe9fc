// A rewarded advert ready for a window that sells by one: the adverts started over the house network, whose
// rewarded adverts fill and play for eight seconds before their close button shows, and a video loaded for the
// window's advert button to take.
#pragma once

#include "game/ads/ADMgr.h"
#include "lab/Driver.h"

inline void LoadRewardAdvert(Driver& driver) {
    ADMgr::Instance()->PreInit();
    ADMgr::Instance()->InitAd(false);
    driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
}
