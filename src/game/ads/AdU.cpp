/*
 * Carries a full-screen advert from its load, through its showing behind a black cover, to the
 * viewer's answer and the revenue report. Load results, posted actions and the viewer's answer all
 * pass through AnswerRoute as advert answers. RewardedViewer holds one callback at a time: Begin
 * stores it, then either Cancel drops it unheard or End hands it over after a short delay. Both
 * share UIMgr's isWebviewOut with ADMgr, which reads it to tell whether an advert is in front.
 */
#include "game/ads/AdU.h"

#include "game/ads/ADMgr.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/LoomMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"
#include "services/Services.h"
#include "services/analytics/Analytics.h"

namespace {

constexpr float kRewardedCoverTime = 0.1f;
constexpr float kInterstitialCoverTime = 0.5f;
constexpr float kViewerAnswerDelay = 0.1f;
constexpr float kRevenueReportStep = 0.01f;

ValueMap InDollars(double amount) {
    return {{Analytics::kValueParameter, amount}, {Analytics::kCurrencyParameter, "USD"}};
}

void ReportEachCent(double revenue) {
    float unreported = float(revenue + PrefsU::GetFloat("RezavuTroasCache"));
    if (unreported >= kRevenueReportStep) {
        Services::Get().analytics->LogEvent("Total_Ads_Revenue_001", InDollars(std::exchange(unreported, 0)));
    }
    PrefsU::SetFloat("RezavuTroasCache", unreported);
}

}

namespace AdU {

void Load(AdFormat format, std::string_view unitName, std::string_view userGroup, Answered<AdvertPtr> done) {
    Services& services = Services::Get();
    services.adverts->Load({format, services.settings.AdvertId(unitName), std::string(userGroup)},
                           AnswerRoute::Routed(AnswerKind::Advert, std::move(done)));
}

AdFormat FormatOf(KVAdKind kind) { return kind == KVAdKind::RV ? AdFormat::Rewarded : AdFormat::Interstitial; }

// The caller's pointer is emptied before Destroy runs, so code reached from there finds null, and
// a second Release does nothing.
void Release(AdvertPtr& advert) {
    if (advert) std::exchange(advert, nullptr)->Destroy();
}

AdPrice ReadLoadedValue(const Advert& advert) {
    return LoadedAdValue::Parse(advert.Extra("ad_value_string"), advert.Extra("ad_value_currency"),
                                advert.Extra("ad_value_precision"));
}

AdPrice PriceOf(const AdPaidValue& paid) {
    return LoadedAdValue::FromPaidMicros(paid.micros, paid.currency, EnumName(paid.precision));
}

void Post(float delay, Callback<> action) {
    Callback<> answer = Callback<>::Around(action, [action] { AnswerRoute::Deliver(AnswerKind::Advert, action); });
    delay > 0 ? LoomMgr::QueueOnMainThread(std::move(answer), delay) : LoomMgr::QueueOnMainThread(std::move(answer));
}

void FlashBlackCover(float seconds) {
    ADMgr::Instance()->ShowBlackBg();
    DelayUnscaled(seconds, {ADMgr::Instance(), &ADMgr::HideBlackBg});
}

void ShowBehindCover(KVAdKind kind, AdvertPtr advert) {
    const bool isRewarded = kind == KVAdKind::RV;
    // The cover goes up before the delayed Show and comes down on a timer of its own, not when the
    // advert closes.
    FlashBlackCover(isRewarded ? kRewardedCoverTime : kInterstitialCoverTime);
    Delay(kShowDelay, {advert, [advert, isRewarded] {
                           if (isRewarded && DebugMgr::IsDevMode()) DebugEx::LogError("Admob 正式播放RV");
                           advert->Show();
                           EventMgr::RuvEvent3(isRewarded ? "AdmobRVBack" : "AdmobInterstitialBack");
                       }});
}

void ReturnToGame() {
    UIMgr::Instance()->isWebviewOut = false;
    if (GameMgr::IsShowGamePause) UIMgr::Instance()->CloseAlert("Prefabs/UI/CommonUI/GamePause/GamePauseAlert");
}

void RefreshAdvertButtons() { ObserverMgr::notifyObserver("UpdateActiveBtn"); }

// While Firebase is not ready the payment is skipped entirely, and the stored remainder does not
// grow either. A payment of 12,500 micros counts as 0.0125. The order decides only whether the D7
// threshold hears of it before or after the two events.
void ReportRevenue(const AdPaidValue& paid, std::string_view adFormat, TrackerOrder order) {
    if (!FirebaseMgr::IsReady()) return;
    const double revenue = double(paid.micros) / LoadedAdValue::kMicrosPerUnit;
    ValueMap parameters = InDollars(revenue);
    parameters["precisionType"] = EnumName(paid.precision);
    if (!adFormat.empty()) parameters["AdFormat"] = adFormat;

    if (order == TrackerOrder::BeforeEvents) FirebaseMgr::LogADValueThreshold_D7(revenue);
    for (const char* name : {"onPaidEvent", "ad_impression"}) Services::Get().analytics->LogEvent(name, parameters);
    if (order == TrackerOrder::AfterEvents) FirebaseMgr::LogADValueThreshold_D7(revenue);
    ReportEachCent(revenue);
    FirebaseMgr::LogAdLTV_OneDay_Top(revenue);
    // Comes last, so that the remainder ReportEachCent has just set is written out too.
    PrefsU::Save();
}

}

void RewardedViewer::Begin(Callback<bool> actionEnd) {
    UIMgr::Instance()->isWebviewOut = true;
    OnAdVideo_Reward = std::move(actionEnd);
    // Cleared for each advert, or a reward left from an earlier one would pay for this one.
    earned = false;
    EventMgr::RuvEvent("Ads_RV_Click");
}

void RewardedViewer::Cancel() {
    UIMgr::Instance()->isWebviewOut = false;
    OnAdVideo_Reward = nullptr;
}

// A failed show answers false and counts nothing. An advert shown but left early also answers
// false, yet raises the daily and weekly counts. Both the flag and the callback are taken out, so
// a second End neither counts nor answers again.
void RewardedViewer::End(bool showFailed) {
    AdU::ReturnToGame();
    const bool watched = std::exchange(earned, false) && !showFailed;
    if (OnAdVideo_Reward && !showFailed) {
        PlayerData::SetDailyRvAdCount(PlayerData::DailyRvAdCount() + 1);
        PlayerData::SetWeeklyAdCount(PlayerData::WeeklyAdCount() + 1);
    }
    // The callback moves into the answer now, which leaves the member free for another Begin
    // during the delay.
    const auto answer = [viewer = std::exchange(OnAdVideo_Reward, nullptr), showFailed, watched] {
        // Done again after the delay, since a pause window may have opened since the first time.
        AdU::ReturnToGame();
        if (!viewer) return;
        EventMgr::RuvEvent(showFailed ? "Ads_RV_ShowFail" : "Ads_RV_Finish");
        viewer(watched);
    };
    // The screen hears it as the advert's answer, wherever the player is by then.
    Delay(kViewerAnswerDelay, Unowned([answer] { AnswerRoute::Deliver(AnswerKind::Advert, answer); }));
}
