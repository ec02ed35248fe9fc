// What all advert sources do alike. Their delayed calls are bound to no node, so a scene switch cannot lose them.
#pragma once

#include "game/ads/kv/KVAdDebugOverride.h"
#include "game/ads/kv/KVTypes.h"
#include "game/core/AnswerRoute.h"
#include "services/adverts/AdNetwork.h"

// Which source an interstitial's report comes from.
ENUM(InterstitialADType, Yandex, Admob, Native, MaxAd, MyWaterfall, AdmobKV1, AdmobKV2);

namespace AdU {

// Most of the network's events are acted on this much later, when the game is in front again.
inline constexpr float kEventDelay = 0.2f;
// How long a load may go unanswered before it is given up as failed, as the waterfall waits for one of its units.
inline constexpr double kLongestLoad = 50;
// The black cover is drawn once before the advert comes.
inline constexpr float kShowDelay = 0.02f;

// By the game's name for the unit, which the settings turn into its id.
void Load(AdFormat format, std::string_view unitName, std::string_view userGroup, Answered<AdvertPtr> done);
AdFormat FormatOf(KVAdKind kind);
// Destroys and forgets it.
void Release(AdvertPtr& advert);
AdPrice ReadLoadedValue(const Advert& advert);
AdPrice PriceOf(const AdPaidValue& paid);

// A listener that hands the event on to `handler` that much later, as an answer from outside.
template <class... Args>
Callback<Args...> Later(float delay, Callback<Args...> handler);
// Runs `action` that much later on the main loop, as an advert's answer: what it shows on the way out of a level waits
// for home, as the advert's own events do.
void Post(float delay, Callback<> action);

void FlashBlackCover(float seconds);
// Covers the screen, and shows the advert of the main channel a moment later.
void ShowBehindCover(KVAdKind kind, AdvertPtr advert);
// The advert is over: the game counts as being in front again.
void ReturnToGame();
void RefreshAdvertButtons();

enum class TrackerOrder { AfterEvents, BeforeEvents };
// Tells analytics of a paid impression. An empty format is left out.
void ReportRevenue(const AdPaidValue& paid, std::string_view adFormat, TrackerOrder order = TrackerOrder::AfterEvents);

template <class... Args>
Callback<Args...> Later(float delay, Callback<Args...> handler) {
    return Unowned([delay, handler](Args... args) { Post(delay, Unowned([handler, args...] { handler(args...); })); });
}

}

// The screen that is waiting for the end of a rewarded advert. It is answered once: true only when the advert told
// that it was watched to the end before it went, so one closed early or failing to show pays nothing.
class RewardedViewer {
public:
    void Begin(Callback<bool> actionEnd);
    // The advert did not start after all: the screen is not answered.
    void Cancel();
    // The advert has been watched to the end.
    void Earned() { earned = true; }
    // The advert has gone. One that was shown counts among the day's and the week's adverts; one that failed to show
    // never played, and counts nothing.
    void End(bool showFailed);

private:
    Callback<bool> OnAdVideo_Reward;
    bool earned = false;
};
