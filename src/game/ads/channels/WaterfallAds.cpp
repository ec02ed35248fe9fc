/*
 * Holds at most one advert at a time and walks the unit list by index. Load makes the advert for
 * the current unit, a failed load steps index on and drops the advert, and a success puts index
 * back to 0. The wrappers built in SetAdsEvent do this bookkeeping around the caller's own
 * handlers. A caller that wants the next unit has to call Load again after a failure.
 */
#include "game/ads/channels/WaterfallAds.h"

#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/scene/Delay.h"
#include "game/core/DebugEx.h"

namespace MyAds {

namespace {

// A load unanswered for longer than this, 50 seconds, counts as hung.
constexpr int64_t kLongestLoadMs = 50'000;

}

WaterfallAds::WaterfallAds(AdFormat format, std::vector<RecordAdsIdData> ids, const BaseAdsEvent& adsEvent)
    : format(format), adsIdList(std::move(ids)) {
    // Load takes index modulo the list's size, so the list must hold at least one unit.
    if (adsIdList.empty()) Fail("ids is Null or Count == 0");
    SetAdsEvent(adsEvent);
}

std::string_view WaterfallAds::Name() const {
    return std::array{"BannerAds", "InterstitialAds", "RewardAds"}.at(int(format));
}

// Positions move before the caller hears of it, and the advert goes after.
void WaterfallAds::SetAdsEvent(const BaseAdsEvent& callers) {
    recordEvent = std::make_shared<BaseAdsEvent>(callers);
    recordEvent->OnLoadEvent.Clear();
    recordEvent->OnLoadEvent.Add({this, [this, notify = callers.OnLoadEvent](const std::string& unit) {
                                      index = recordIndex = 0;
                                      DebugEx::LogErrorFormat("{0} OnLoadEvent index ：{1};recordIndex:{2}", Name(),
                                                              index, recordIndex);
                                      notify(unit);
                                  }});
    recordEvent->OnFailedToLoadEvent.Clear();
    recordEvent->OnFailedToLoadEvent.Add({this, [this, notify = callers.OnFailedToLoadEvent](const std::string& error) {
                                              // The step to the next unit is made inside this
                                              // call's arguments, so the log line can't be removed
                                              // without moving the increment elsewhere.
                                              DebugEx::LogErrorFormat(
                                                  "{0} OnFailedToLoadEvent index ：{1};recordIndex:{2}", Name(),
                                                  ++index, recordIndex);
                                              notify(error);
                                              // With the advert gone, the next Load makes a new
                                              // one for the index just stepped to.
                                              DestroyOnly();
                                          }});
    recordEvent->OnClosedEvent.Add({this, &WaterfallAds::DestroyOnly});
    recordEvent->OnFailedToShowEvent.Add({this, &WaterfallAds::DestroyOnly});
}

void WaterfallAds::Load() {
    // An expired advert or a hung load is replaced within this same call: index 0 becomes 1, and
    // the code below creates and loads unit 1.
    if (ads && IsStale()) {
        DestroyOnly();
        ++index;
    }
    if (!ads) {
        DebugEx::LogErrorFormat("{0} is recordIndex:{1},index:{2}", Name(), recordIndex, index);
        recordIndex = index;
        // index may run past the end and wraps round: with 3 units, index 3 is unit 0 again.
        ads = std::make_unique<BaseAds>(format, adsIdList[index % adsIdList.size()], recordEvent);
    }
    // Goes through the same event as a network failure, so the advert is dropped and index moves
    // on.
    if (!ads->IsSDKInitReady()) return recordEvent->OnFailedToLoadEvent("ads.IsSDKInitReady == false");
    if (ads->IsLoad() || ads->IsLoading()) return;

    const RecordAdsIdData& unit = adsIdList[index % adsIdList.size()];
    DebugEx::LogErrorFormat("{0} Start Load ,index:{1},adsChannel:{2},{3},load {4},loading {5}", Name(), index,
                            unit.channel, unit.AdsId, false, false);
    recordDateTime = WallClock::NowMs();
    ads->Load();
}

void WaterfallAds::MoveOnFromAHungLoad() {
    if (IsLoading() && HasWaitedTooLong()) Load();
}

// A clock set back starts the wait again.
bool WaterfallAds::HasWaitedTooLong() {
    const int64_t now = WallClock::NowMs();
    recordDateTime = std::min(recordDateTime, now);
    // Strictly more than the limit: a load begun at 100,000 ms is still waited for at 150,000 and
    // given up at 150,001.
    return now - recordDateTime > kLongestLoadMs;
}

// Needs an advert to be present. A loaded one is judged by its expiry, a loading one by its wait,
// and an idle one is not stale.
bool WaterfallAds::IsStale() {
    if (!ads->IsLoad() && !ads->IsLoading()) return false;
    const int64_t now = WallClock::NowMs();
    DebugEx::LogErrorFormat("{0}  广告是否已经load：{1}; 广告是否正在loading:{2},是否超时Now:{3},recordDateTime:{4}",
                            Name(), ads->IsLoad(), ads->IsLoading(), now, recordDateTime);
    return ads->IsLoad() ? ads->IsExpired() : HasWaitedTooLong();
}

bool WaterfallAds::Show(float delay) {
    if (!ads) return false;
    // The advert may be dropped during the delay, so it is looked up again here. The true returned
    // below means only that a show was scheduled; a missing advert is reported through the event.
    Delay(delay, {this, [this] { ads ? ads->Show() : recordEvent->OnFailedToShowEvent("delayedCall ads==null"); }});
    return true;
}

void WaterfallAds::Hide() {
    if (ads) ads->Hide();
}

void WaterfallAds::Destroy() {
    DestroyOnly();
    index = recordIndex = 0;
}

}
