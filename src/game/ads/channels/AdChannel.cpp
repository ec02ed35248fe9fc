/*
 * Picks the channel by GameMgr::IsRussia at each call, and passes banner loads to ADMgr's event
 * queue, so ADMgr must exist by then.
 */
#include "game/ads/channels/AdChannel.h"

#include "game/ads/ADMgr.h"
#include "game/ads/channels/AdmobHelper.h"
#include "game/ads/channels/MyAdsManager.h"
#include "game/core/GameMgr.h"

AdChannel& AdChannel::Current() {
    if (GameMgr::IsRussia) return MyAdsManager::Instance();
    return AdmobHelper::Instance();
}

void AdChannel::QueueBannerLoad(Callback<> load) {
    ADMgr::Instance()->AddAdEvent({.call = std::move(load), .type = AdLoadType::Banner, .waitTime = 2, .nextTime = 2});
}
