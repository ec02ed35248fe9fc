/*
 * Serves rewarded or interstitial adverts from the current channel's holder, with the retry cycle
 * inherited from RetryingSource. Load drives the holder every frame, Request hands it the
 * listeners, and their outcomes come back through SetLoadEnd, SetEarn and SetVideoAdClose. Show
 * marks the advert as used, so that the next Load won't take it for a fresh one. A rewarded
 * showing also runs through the viewer, which must begin before the holder shows anything.
 */
#include "game/ads/sources/ChannelSource.h"

#include "game/ads/channels/AdChannel.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/ui/windows/UIMgr.h"

struct ChannelSource::LogLines {
    const char *request, *loaded, *failed, *show, *rewarded, *closed;
};

const ChannelSource::LogLines& ChannelSource::Lines() const {
    // The first index is isWaterfall, the second the advert kind. Interstitial rows leave the
    // reward text empty because only ShowVideoAd reads it.
    static constexpr LogLines kByChannelAndKind[2][2] = {
        {{"开始加载Admob激励广告", "加载Admob激励广告-成功", "加载Admob激励广告-失败", "Admob RV 显示",
          "激励广告 Admob 奖励返回", "激励广告 Admob 关闭"},
         {"开始加载Admob 插屏广告", "加载Admob插屏广告 成功", "加载Admob插屏广告 失败", "Admob插屏广告 显示1", "",
          "Admob插屏广告 关闭"}},
        {{"Waterfall 加载RV", "Waterfall 加载RV 成功", "Waterfall 加载RV 失败", "Waterfall RV 显示",
          "Waterfall RV 发放奖励", "Waterfall RV 关闭"},
         {"Waterfall 加载插屏", "Waterfall 加载插屏 成功", "Waterfall 加载插屏 失败", "Waterfall 插屏 显示", "",
          "Waterfall 插屏 关闭"}},
    };
    return kByChannelAndKind[isWaterfall][int(kind)];
}

ChannelSource::ChannelSource(KVAdKind kind)
    : RetryingSource(kind, kind == KVAdKind::RV ? AdLoadType::RV : AdLoadType::Interstitial),
      isWaterfall(GameMgr::IsRussia), holder(AdChannel::Current().Holder(kind)) {}

// The holder's listeners end with this source, so its advert can serve no other.
ChannelSource::~ChannelSource() { holder.Reset(); }

void ChannelSource::Load() {
    // Comes before the idle check, which would return early during a load.
    if (isLoading) holder.KeepLoading();
    if (!IsIdle()) return;
    // Adopts an advert that the holder still has and that hasn't been shown. The base Load then
    // finds the source loaded and queues nothing; onLoadSuccess isn't called on this path.
    isLoaded = holder.IsLoaded() && !isUsed;
    isUsed = false;
    RetryingSource::Load();
}

// A waterfall source never gives up its turn, whatever the device setting.
bool ChannelSource::LoadsOneAtATime() const { return !isWaterfall && DeviceU::IsOneAdInRaw(); }

void ChannelSource::Request() {
    DebugEx::LogError(Lines().request);
    holder.Load(
        {{this, &ChannelSource::SetLoadEnd}, {this, &ChannelSource::SetEarn}, {this, &ChannelSource::SetVideoAdClose}});
}

void ChannelSource::SetLoadEnd(bool success) {
    DebugEx::LogError(success ? Lines().loaded : Lines().failed);
    EndLoad(success);
}

bool ChannelSource::Show(Callback<bool> actionEnd, float nextLoadWaitTime) {
    const bool hasStarted = IsRewarded() ? ShowVideoAd(std::move(actionEnd), nextLoadWaitTime) : ShowInterstitialAd();
    // Set only once the showing has started; a refused one leaves the advert unused, so Load may
    // adopt it again.
    if (hasStarted) isOpening = isUsed = true;
    return hasStarted;
}

bool ChannelSource::ShowVideoAd(Callback<bool> actionEnd, float nextLoadWaitTime) {
    // Must precede RefreshLoadCD, which skips a loaded source. The flag stays cleared even if the
    // showing fails, and the source goes back to idle.
    isLoaded = false;
    RefreshLoadCD(nextLoadWaitTime);
    if (!holder.IsLoaded()) {
        DebugEx::LogError("播放失败！没有加载完成的广告");
        return false;
    }
    DebugEx::LogError(Lines().show);
    viewer.Begin(std::move(actionEnd));
    const bool hasStarted = holder.Show({this, [this, line = Lines().rewarded] {
                                             DebugEx::LogError(line);
                                             // A reward that arrives after the close is logged but
                                             // not passed to the viewer.
                                             if (isOpening) viewer.Earned();
                                         }});
    // Undoes Begin when nothing was shown.
    if (!hasStarted) viewer.Cancel();
    return hasStarted;
}

bool ChannelSource::ShowInterstitialAd() {
    // The exchange clears the loaded flag even when the holder turns out to have nothing, so a
    // failed attempt leads to a new load.
    if (!std::exchange(isLoaded, false) || !holder.IsLoaded()) return false;
    DebugEx::LogError(Lines().show);
    if (!holder.Show({})) return false;
    // Raised only after the holder has accepted the showing.
    UIMgr::Instance()->isWebviewOut = true;
    if (!isWaterfall) DebugEx::LogError("Admob插屏广告 显示 成功");
    return true;
}

void ChannelSource::SetVideoAdClose(bool wasShown) {
    DebugEx::LogError(Lines().closed);
    isOpening = false;
    // The viewer is told of failure, hence the negation.
    viewer.End(!wasShown);
}

void ChannelSource::SetEarn(const AdPaidValue& paid) {
    // Comes before the log line, which prints the ecpm that this call updates.
    SetOnPaid(AdU::PriceOf(paid));
    DebugEx::LogErrorFormat("激励广告 Admob 报价:{0}", ecpm);
    AdU::ReportRevenue(paid, "RewardAd_Admob", AdU::TrackerOrder::BeforeEvents);
}

void ChannelSource::Close() {
    DebugEx::LogError(Lines().closed);
    isOpening = false;
    // Drops the shown advert; the rewarded close above leaves the holder as it is.
    holder.Reset();
}
