/*
 * Decides when an interstitial may appear, picks the source that shows it and passes the outcome
 * on. PreInit must run first, because both placement levels start at kNever and close every level
 * test until it sets them. A show goes through StartShowing, and the sources then report back
 * through SetOpen, SetClose and SetEarn. Who gets the answer depends on two pieces of state:
 * OnAdInterstitial_Reward for an advert between levels, asReward for one standing in for a
 * rewarded advert.
 */
#include "game/ads/units/InterstitialAD.h"

#include "engine/core/Lists.h"
#include "game/ads/ADMgr.h"
#include "game/ads/channels/AdChannel.h"
#include "game/ads/kv/KVRequestChain.h"
#include "game/config/HomeTables.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr float kInterstitialWait = 4;
constexpr int kForcedNativeInterstitials = 5;
// Loading starts this many levels before the first one is shown.
constexpr int kLevelsOfLeadTime = 3;
constexpr int kLevelsBetweenInterstitials = 2;
constexpr int kFailuresBetweenInterstitials = 3;
constexpr float kChannelStartPatience = 300;

bool TakesInterstitials() { return GameMgr::DeviceCanShowIntertitial && !PlayerData::HasRemoveAds(); }

// The rating window has these levels to itself.
bool IsReviewDue() {
    // A StoreReviewed value of 1 or more lifts the block. Only the won-level branch of
    // IsCanShowInterstitialAdPoint asks this, so an advert after a failed level can still be due
    // at level 41.
    return IsAnyOf(PlayerData::MaxUnlockLevelId(), 41, 141, 551) && PrefsU::GetInt("StoreReviewed") < 1;
}

void CountInterstitial() {
    PlayerData::SetDailyIntAdCount(PlayerData::DailyIntAdCount() + 1);
    PlayerData::SetWeeklyAdCount(PlayerData::WeeklyAdCount() + 1);
}

}

InterstitialAD::InterstitialAD() : FullScreenAD(KVAdKind::Int, kInterstitialWait, kForcedNativeInterstitials) {}

void InterstitialAD::PreInit() {
    // A placement without a row gets INT32_MAX, which no level reaches, so a missing row turns
    // that placement off.
    const auto levelOf = [](const AdsVo* placement) { return placement ? placement->ShowLevel : kNever; };
    interstitialAdShowLevel = levelOf(AdsCFG::getVo("AdsLevelPassPopup"));
    interstitialAdFailShowLevel = levelOf(AdsCFG::getVo("AdsLevelFailPopup"));
}

bool InterstitialAD::WantsAdverts() const {
    // The lower of the two levels decides, so the unit is wanted as soon as either placement
    // opens. Owning remove-ads does not matter here or in CanShowAsReward, unlike in the checks
    // between levels.
    return GameMgr::DeviceCanShowIntertitial &&
           PlayerData::MaxUnlockLevelId() >= std::min(interstitialAdShowLevel, interstitialAdFailShowLevel);
}

bool InterstitialAD::LoadsByPrice() const { return DeviceU::IsOneAdInRaw(); }

void InterstitialAD::OnSourceLoaded() {
    if (UsesKvChannels()) ADMgr::Instance()->NotifyInterstitialRewardAvailability();
}

bool InterstitialAD::IsCanShowInterstitialAdPoint(bool isFailed) const {
    if (!TakesInterstitials()) return false;
    const int level = PlayerData::MaxUnlockLevelId();
    if (isFailed)
        return level >= interstitialAdFailShowLevel &&
               PlayerData::NoAdLevelFailedCount() >= kFailuresBetweenInterstitials;
    // With a show level of 10, wins bring adverts from level 13 on, while IsCanLoadInterstitialAd
    // already agrees at 10. The failed-level branch has no such lead.
    return !IsReviewDue() && level - kLevelsOfLeadTime >= interstitialAdShowLevel &&
           PlayerData::NoAdLevelPlayCount() >= kLevelsBetweenInterstitials;
}

// Not a plain query: once an advert is due, each call sends events. Use
// IsCanShowInterstitialAdPoint to ask without reporting.
bool InterstitialAD::IsCanShowInterstitialAd(bool isFailed) const {
    if (!IsCanShowInterstitialAdPoint(isFailed)) return false;
    // An InitAdTime of 0 must not count as time elapsed, hence the first test. Readiness and
    // elapsed time only choose which event is sent; the result rests on IsLoaded() alone.
    const bool hasHadTime = GameMgr::InitAdTime > 0 && Time::Now() - GameMgr::InitAdTime >= kChannelStartPatience;
    if (AdChannel::Current().IsReady() || hasHadTime) {
        EventMgr::RuvEvent2("AdInterShowFail2", "total", "TryShow");
        EventMgr::RuvEvent2("AdInterShowFail2", "total",
                            IsLoaded()                ? "Success"
                            : DeviceU::IsNoInternet() ? "NoInternet"
                                                      : "NoFill");
    } else {
        EventMgr::RuvEvent2("AdInterShowFail2", "K1", "SDKInitNotFinish");
    }
    return IsLoaded();
}

// The count must be 2 or more in both cases. For failures that is one earlier than the 3 needed to
// show, which leaves a level for loading.
bool InterstitialAD::IsCanLoadInterstitialAd(bool isFailed) const {
    const int count = isFailed ? PlayerData::NoAdLevelFailedCount() : PlayerData::NoAdLevelPlayCount();
    return TakesInterstitials() &&
           PlayerData::MaxUnlockLevelId() >= (isFailed ? interstitialAdFailShowLevel : interstitialAdShowLevel) &&
           count > 1;
}

void InterstitialAD::SetNoAdGameCount(int count) const {
    // Below the placement's level the stored count is forced to 0, whereas SetNoAdGameFailedCount
    // leaves the old value alone there and accepts only a reset.
    PlayerData::SetNoAdLevelPlayCount(PlayerData::MaxUnlockLevelId() >= interstitialAdShowLevel ? count : 0);
}

void InterstitialAD::SetNoAdGameFailedCount(int count) const {
    if (count == 0 || PlayerData::MaxUnlockLevelId() >= interstitialAdFailShowLevel)
        PlayerData::SetNoAdLevelFailedCount(count);
}

// The callback is kept only after a source has agreed to show, so a caller that gets false is not
// called back for that request.
bool InterstitialAD::ShowInterstitialAd(Callback<bool> actionEnd) {
    if (!StartShowing()) return false;
    OnAdInterstitial_Reward = std::move(actionEnd);
    return true;
}

bool InterstitialAD::StartShowing() {
    if (isDebugRebuilding || !IsLoaded()) return false;
    // The source gets an empty callback because the outcome comes back through SetOpen and
    // SetClose. A null source means nothing was chosen and counts as not shown.
    const auto show = [this](AdSource* source) { return source && source->Show({}, defaultNextWaitTime); };
    // The order of these tests sets the precedence: a low-memory device that uses the KV channels
    // goes to mediation, not to ChooseNative.
    if (IsWaterfall()) return show(channel.get());
    if (IsNativeOnly())
        return show(ChooseNative("只播放Native设备 Native插屏播放", "只播放Native设备 无可播放Native插屏！"));
    if (UsesKvChannels()) return ShowByMediation({}, defaultNextWaitTime);
    if (IsLowMemory()) return show(ChooseNative("1G手机 有Native 插屏 优先播放", "1G手机 无可播放插屏！"));
    return show(ChooseClassic());
}

AdSource* InterstitialAD::ChooseNative(std::string_view line, std::string_view lineWhenAbsent) const {
    DebugEx::LogError(native->IsLoaded() ? line : lineWhenAbsent);
    return native->IsLoaded() ? native.get() : nullptr;
}

// Each day's first plays are forced, and only those are counted. Then the dearer, with ties to the native one.
AdSource* InterstitialAD::ChooseClassic() {
    const auto choose = [](AdSource& source, std::string_view line, auto... details) {
        DebugEx::LogErrorFormat(line, details...);
        return &source;
    };
    plays.StartNewDayIfDue();
    // The counter rises while choosing, before Show has answered. With a limit of 5, a count of 4
    // forces this play and becomes 5, and the next call falls through to the tests below.
    if (native->IsLoaded() && plays.nativePlayTimes < forcedNativePlays)
        return choose(*native, "Native 插屏 强制播放 第{0}次", ++plays.nativePlayTimes);
    if (!channel->IsLoaded()) return choose(*native, "只有Native 插屏 播放");
    if (plays.oldPlayTimes < 1) return choose(*channel, "Admob 插屏 强制播放 第{0}次", ++plays.oldPlayTimes);
    // A price of 0 means there is nothing to compare yet, so the channel plays even when the
    // native one is loaded; SetEarn can then give it a price.
    if (channel->ecpm == 0) return choose(*channel, "Admob 插屏 0报价 播放");
    if (!native->IsLoaded()) return choose(*channel, "只有Admob 插屏 播放");
    AdSource& dearer = native->ecpm >= channel->ecpm ? static_cast<AdSource&>(*native) : *channel;
    return choose(dearer, "Admob:{0}  Native:{1} 插屏 比报价 播放", channel->ecpm, native->ecpm);
}

bool InterstitialAD::CanShowAsReward() const {
    if (!UsesKvChannels() || isDebugRebuilding || IsShowingKvAd()) return false;
    if (!GameMgr::DeviceCanShowIntertitial || UIMgr::Instance()->isWebviewOut) return false;
    return IsNativeOnly() ? native->IsLoaded() : IsLoaded();
}

bool InterstitialAD::ShowAsReward(Callback<bool> callback) {
    // The empty callback blanks OnAdInterstitial_Reward, which leaves asReward as the only one to
    // be answered.
    if (!CanShowAsReward() || !ShowInterstitialAd({})) return false;
    asReward = {std::move(callback)};
    return true;
}

// Admob and MyWaterfall share the channel slot. The result can be null, for an unlisted type or an
// empty slot, so callers test it.
AdSource* InterstitialAD::SourceOf(InterstitialADType type) const {
    switch (type) {
    case InterstitialADType::Admob:
    case InterstitialADType::MyWaterfall: return channel.get();
    case InterstitialADType::Native: return native.get();
    case InterstitialADType::AdmobKV1: return kv1.get();
    case InterstitialADType::AdmobKV2: return kv2.get();
    default: return nullptr;
    }
}

void InterstitialAD::SetOpen(InterstitialADType type) {
    if (UsesKvChannels() && type == InterstitialADType::Native) Chain().RecordNativeOpened();
    if (!asReward) return AnswerScreen();
    if (std::exchange(asReward->opened, true)) return;
    CountInterstitial();
    PlayerData::SetDailyIntReplaceAdCount(PlayerData::DailyIntReplaceAdCount() + 1);
}

void InterstitialAD::SetClose(InterstitialADType type, bool showFailed) {
    if (AdSource* source = SourceOf(type)) source->Close();
    AdU::ReturnToGame();
    const std::optional<RewardInterstitial> ended = std::exchange(asReward, std::nullopt);
    ended ? ended->callback(ended->opened && !showFailed) : AnswerScreen();
}

void InterstitialAD::AnswerScreen() {
    if (!OnAdInterstitial_Reward) return;
    // Cleared before it is called, so when a close follows an open, the close finds it empty and
    // neither answers nor counts again.
    std::exchange(OnAdInterstitial_Reward, nullptr)(true);
    CountInterstitial();
}

void InterstitialAD::SetEarn(InterstitialADType type, const AdPaidValue& paid) {
    // MyWaterfall is left out although SourceOf would return the channel: its revenue is reported
    // without a placement name and the channel's price stays as it was.
    AdSource* source = type != InterstitialADType::MyWaterfall ? SourceOf(type) : nullptr;
    if (!source) {
        DebugEx::LogErrorFormat("未知报价 {0}", type);
        return AdU::ReportRevenue(paid, {});
    }
    source->SetOnPaid(AdU::PriceOf(paid));
    const bool isNative = type == InterstitialADType::Native;
    DebugEx::LogErrorFormat(isNative ? "Native插屏广告 ecpm = {0}" : "Admob插屏广告 ecpm = {0}", source->ecpm);
    AdU::ReportRevenue(paid, isNative ? "Interstitial_Native" : "Interstitial_Admob");
}
