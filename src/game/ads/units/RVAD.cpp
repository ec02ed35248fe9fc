/*
 * Picks and shows a rewarded advert and announces when one becomes available. ShowVideoAd chooses
 * the source by device mode and hands it the caller's callback directly. OnSourceLoaded raises
 * OnAdVideo_LoadSuccess only for a load that changes something, which for the KV channels is
 * tracked in bHadLoaded.
 */
#include "game/ads/units/RVAD.h"

#include "game/config/HomeTables.h"
#include "game/core/DebugEx.h"

namespace {

constexpr float kRewardedWait = 3;
constexpr int kForcedNativeRewarded = 2;

}

RVAD::RVAD() : FullScreenAD(KVAdKind::RV, kRewardedWait, kForcedNativeRewarded) {}

void RVAD::PreInit() {
    if (const AdsVo* startLevel = AdsCFG::getVo("AdsStartLevel"))
        startLevelAdRewards = RewardConfigSet::ParseStr(startLevel->Rewards);
}

void RVAD::RefreshNextWaitTime() {
    // Either source may not exist yet, so both are tested.
    if (channel) channel->RefreshLoadCD(defaultNextWaitTime);
    if (native) native->RefreshLoadCD(defaultNextWaitTime);
}

void RVAD::OnSourceLoaded() {
    // For the KV channels only the first load since bHadLoaded was last false is news. With two
    // classic sources, exactly one loaded means this load ended the shortage; if both are loaded,
    // an advert was already there.
    const bool isNews = UsesKvChannels() ? !std::exchange(bHadLoaded, true)
                                         : IsWaterfall() || channel->IsLoaded() != native->IsLoaded();
    if (isNews) OnAdVideo_LoadSuccess();
    if (UsesKvChannels()) AdU::RefreshAdvertButtons();
}

bool RVAD::ShowVideoAd(const Callback<bool>& actionEnd, float nextLoadWaitTime) {
    if (isDebugRebuilding) return false;
    if (!IsLoaded()) {
        DebugEx::LogError("要播放RV广告时还没有加载好");
        return false;
    }
    const float wait = nextLoadWaitTime < 0 ? defaultNextWaitTime : nextLoadWaitTime;
    const auto show = [&](AdSource* source) { return source && source->Show(actionEnd, wait); };
    // Runs on every return below, after the show attempt, so bHadLoaded tells whether an advert is
    // still left. If none is, the next load is news again.
    const ScopeExit noteWhatIsLeft([this] { bHadLoaded = IsLoaded(); });
    if (IsWaterfall()) return show(channel.get());
    if (IsNativeOnly())
        return show(ChooseNative("只可播放NativeRV设备 播放NativeRV", "只可播放NativeRV设备 无可播放RV"));
    if (UsesKvChannels()) return ShowByMediation(actionEnd, wait);
    if (IsLowMemory()) return show(ChooseNative("1G手机 有Native RV 优先播放", "1G手机 无可播放RV！"));
    return show(ChooseClassic());
}

AdSource* RVAD::ChooseNative(std::string_view line, std::string_view lineWhenAbsent) {
    if (!native->IsLoaded()) {
        DebugEx::LogError(lineWhenAbsent);
        return nullptr;
    }
    // Counts every native play chosen, not only the forced ones, so unforced plays use up the
    // day's forced quota too.
    DebugEx::LogErrorFormat(line, ++plays.nativePlayTimes);
    return native.get();
}

// Each day's first plays are forced, so that both sources have a price. Then one without a price, then the dearer.
AdSource* RVAD::ChooseClassic() {
    const auto chooseNative = [this](std::string_view line) { return ChooseNative(line, "无可播放RV！"); };
    const auto chooseChannel = [this](std::string_view line) -> AdSource* {
        DebugEx::LogErrorFormat(line, ++plays.oldPlayTimes);
        return channel.get();
    };
    plays.StartNewDayIfDue();
    if (native->IsLoaded() && plays.nativePlayTimes < forcedNativePlays)
        return chooseNative("Native RV 强制播放 第{0}次");
    if (!channel->IsLoaded()) return chooseNative(native->ecpm != 0 ? "只有Native RV 播放" : "Native RV 报价0 播放");
    if (plays.oldPlayTimes < 1) return chooseChannel("Admob RV 强制播放 第{0}次");
    if (!native->IsLoaded()) return chooseChannel(channel->ecpm != 0 ? "只有Admob RV 播放" : "Admob RV 报价0 播放");
    if (native->ecpm == 0) return chooseNative("Native RV 报价0 播放");
    if (channel->ecpm == 0) return chooseChannel("Admob RV 报价0 播放");
    // Already formatted, so the count passed along with it when logging has no placeholder to
    // fill.
    const std::string comparison = Format("Admob:{0}  Native:{1} RV 比报价 播放", channel->ecpm, native->ecpm);
    // Equal prices go to the native one: with 3 and 3 the test is false.
    return native->ecpm < channel->ecpm ? chooseChannel(comparison) : chooseNative(comparison);
}
