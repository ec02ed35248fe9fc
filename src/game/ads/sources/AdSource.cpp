/*
 * Keeps the state and cooldown shared by advert sources, and runs the queued load cycle of those
 * that retry. Load marks the source as loading and queues TakeTurn, which either makes the request
 * or gives the turn back. A request ends in EndLoad, which releases the queue and either announces
 * the advert or sets a growing delay.
 */
#include "game/ads/sources/AdSource.h"

#include "game/ads/ADMgr.h"
#include "game/ads/channels/AdChannel.h"

namespace {

constexpr float kRewardedQueueWait = 3;
constexpr float kInterstitialQueueWait = 0.5f;
constexpr float kSourceQueuePause = 5;

}

void AdSource::SetLoadCD(float cd) { loadCd = Time::Now() + cd; }

void AdSource::RefreshLoadCD(float cd) {
    if (AdChannel::Current().IsReady() && !IsLoaded() && !isLoading) SetLoadCD(cd);
}

void AdSource::SetOnPaid(AdPrice value) {
    // ecpm keeps its earlier figure when the new price is null or invalid, while OnPaid is
    // replaced regardless.
    if (value && value->IsValid()) ecpm = std::llround(value->Value * LoadedAdValue::kMicrosPerUnit);
    OnPaid = std::move(value);
}

bool AdSource::IsIdle() const {
    return !isLoading && !isOpening && !IsLoaded() && Time::Now() > loadCd && AdChannel::Current().IsReady();
}

void RetryingSource::Load() {
    if (!IsIdle()) return;
    // Set before queueing, so that the call on the next frame doesn't queue a second load.
    isLoading = true;
    ++curRetryCount;
    ADMgr::Instance()->AddAdEvent({.call = {this, &RetryingSource::TakeTurn},
                                   .type = loadType,
                                   .waitTime = IsRewarded() ? kRewardedQueueWait : kInterstitialQueueWait,
                                   .isHold = true,
                                   .nextTime = kSourceQueuePause});
}

void RetryingSource::TakeTurn() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    const bool anotherIsLoaded = IsRewarded() ? ads->IsRawRewardAdLoaded() : ads->IsInterstitialAdLoaded();
    if (!anotherIsLoaded || !LoadsOneAtATime()) return Request();
    // Giving up the turn undoes what Load did: it isn't counted as a try and sets no cooldown, but
    // the held queue must still be released.
    isLoading = false;
    --curRetryCount;
    ads->StopHold(loadType);
}

void RetryingSource::EndLoad(bool success) {
    // Both flags must change before RefreshLoadCD, which does nothing for a source that is loading
    // or loaded.
    isLoading = false;
    isLoaded = success;
    ADMgr::Instance()->StopHold(loadType);
    if (!success) return RefreshLoadCD(RetryDelay());
    curRetryCount = 0;
    onLoadSuccess();
    if (IsRewarded()) AdU::RefreshAdvertButtons();
}

float RetryingSource::RetryDelay() const {
    // By the number of tries so far; the last one repeats.
    constexpr std::array kRewarded{2, 2, 2, 2, 10};
    constexpr std::array kInterstitial{2, 5, 10, 20, 20, 20, 30, 30, 30, 30, 60};
    const std::span<const int> schedule = IsRewarded() ? std::span<const int>(kRewarded) : kInterstitial;
    // Load has already counted this try, so a first failure reads index 1: 2 s for rewarded, 5 s
    // for interstitial. A fourth rewarded failure in a row reaches 10 s.
    return float(schedule[std::min<size_t>(curRetryCount, schedule.size() - 1)]);
}
