// Analytics events, and the ones that report revenue.
#include "game/core/FirebaseMgr.h"

#include "game/core/DebugEx.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "services/Services.h"
#include "services/analytics/Analytics.h"

namespace FirebaseMgr {
namespace {

// The running total of advert revenue is stored under this key; LogAdLTV_OneDay_Top adds to it.
constexpr const char* kAdRevenueKey = "AdLTV_OneDay";
constexpr const char* kFirstPurchaseKey = "Iap_OneDay";
constexpr int64_t kAdValueWindowMs = 604'800'000; // seven days

// By the share of players that reaches each, the widest first.
constexpr std::pair<int, double*> kRevenueThresholds[] = {{50, &AdLTV_OneDay_Top50Percent},
                                                          {40, &AdLTV_OneDay_Top40Percent},
                                                          {30, &AdLTV_OneDay_Top30Percent},
                                                          {20, &AdLTV_OneDay_Top20Percent},
                                                          {10, &AdLTV_OneDay_Top10Percent}};

// Events sent before the services are ready are dropped, not queued. The try block covers the
// whole body, so an exception from the analytics call is logged and does not reach the game code
// that reported the event.
void SendAnalytics(std::string_view name, const ValueMap& parameters) try {
    if (IsReady()) Services::Get().analytics->LogEvent(name, parameters);
} catch (const std::exception& error) {
    DebugEx::LogError(error);
}

// The amount travels with its currency, which the analytics service needs to count an event's
// value as revenue.
void SendDollars(std::string_view name, double dollars) {
    SendAnalytics(name, {{Analytics::kValueParameter, dollars}, {Analytics::kCurrencyParameter, "USD"}});
}

void SendAdValueReached(double dollars) {
    SendDollars("ad_value_D7_reached", dollars);
    DebugEx::LogErrorFormat("ad_value_D7_reached:{0}", dollars);
}

}

// An empty key sends the event with no parameters at all.
void RuvEvent(std::string_view eventName, std::string_view paramKey, const Value& paramValue) {
    if (paramKey.empty()) return SendAnalytics(eventName, {});
    SendAnalytics(eventName, {{std::string(paramKey), paramValue == Value("") ? Value(-1) : paramValue}});
}

void RuvEvent(std::string_view eventName, const Parameters& parameters) {
    ValueMap values;
    for (const auto& [key, text] : parameters) values[key] = text;
    SendAnalytics(eventName, values);
}

// Must run after the remote configuration has been fetched; before that it only logs and the
// thresholds keep their values. The table holds pointers, so the new numbers land in the shared
// threshold variables that LogAdLTV_OneDay_Top reads.
void InitAdLTVRemoteCfg() {
    if (!IsRemoteCfgFetched())
        return DebugEx::LogError("InitAdLTVRemoteCfg fail: FirebaseMgr.IsRemoteCfgFetched == false");
    for (const auto& [percent, threshold] : kRevenueThresholds) {
        // For 50 percent the key is "top50Threshold". An absent key, or a value that is not a
        // number, keeps the current threshold.
        const std::optional<RemoteValue> remote = FindRemoteValue(Format("top{0}Threshold", percent));
        if (remote) *threshold = remote->AsDouble().value_or(*threshold);
    }
}

// Sends one event for each threshold that this advert carries the total across, with the threshold
// as its value, not the total. With thresholds of 0.1 and 0.2, going from 0.05 to 0.25 sends both;
// the next advert sends neither, because the previous total is already past them.
void LogAdLTV_OneDay_Top(double currValue) {
    if (!IsReady()) return;
    const float previous = PrefsU::GetFloat(kAdRevenueKey);
    // Compared as it is stored, or rounding could cross a threshold twice or not at all.
    const float current = float(previous + currValue);
    PrefsU::SetFloat(kAdRevenueKey, current);
    for (const auto& [percent, threshold] : kRevenueThresholds) {
        if (previous < *threshold && *threshold <= current)
            SendDollars(Format("AdLTV_OneDay_Top{0}Percent", percent), *threshold);
    }
}

// Adds up advert value in the player's first seven days. With a threshold of 0.5 and a sum of 0.4,
// an advert worth 0.2 sends 0.6 and stores 0. A stored 0 means the threshold was reported, so from
// then on each advert's own value is sent at once and the sum stays 0.
void LogADValueThreshold_D7(double dValue) {
    if (!IsReady()) return;
    const double threshold = FirebaseDbMgr::ADValueThreshold_D7;
    const float sum = PlayerData::ADValueThreshold_D7();
    // A first login time below 1 means that no login is recorded, and the age computed from it
    // would mean nothing.
    const bool hasLoggedIn = PlayerData::FirstLoginTime() >= 1;
    const bool isFirstWeek = TimeU::Now() - PlayerData::FirstLoginTime() <= kAdValueWindowMs;
    const bool wasReported = sum == 0;
    DebugEx::LogErrorFormat("ad_value_D7_reached 判断: {0} 阈值：{1} 注册：{2} 7天内{3} 已完成首次上报{4}->{5}", dValue,
                            threshold, hasLoggedIn, isFirstWeek, wasReported, sum);
    if (!hasLoggedIn || !isFirstWeek) return;
    if (wasReported) return SendAdValueReached(dValue);

    const float newSum = float(sum + dValue);
    const bool isReached = newSum >= threshold;
    if (isReached) SendAdValueReached(newSum);
    PlayerData::SetADValueThreshold_D7(isReached ? 0 : newSum);
}

void Market_IAPrevenue(double priceUSD) {
    if (!IsReady()) return;
    DebugEx::LogErrorFormat("IAPrevenue Currency:USD Value:{0}", priceUSD);
    SendDollars("IAPrevenue", priceUSD);
    // The saved price marks that a first purchase was made. Later purchases stop here, having sent
    // only IAPrevenue.
    if (PrefsU::GetFloat(kFirstPurchaseKey) > 0) return;
    PrefsU::SetFloat(kFirstPurchaseKey, float(priceUSD));
    SendDollars("AdLTV_OneDay_Top30Percent", priceUSD);
}

}
