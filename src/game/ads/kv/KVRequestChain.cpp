// The first lane, what both lanes share, and the native window.
#include "game/ads/kv/KVRequestChain.h"

using KVLayerPrice::PaidOrLoaded;
using KVLog::FormatBool;
using KVLog::FormatSlot;

namespace {

// The pause between a failed layer and the next one in the window.
constexpr int kLayerDelayMs = 2000;
// Multiplied by the number of the retry: 5, 10 and then 15 seconds.
constexpr int kKv0RetryStepMs = 5000;
constexpr int kKv0Retries = 3;
// How long Kv1 rests after a whole round has failed, unless a refill is pending.
constexpr int kRoundRestMs = 3000;
// After this many failures without a floor, another advert's price places the window.
constexpr int kDefaultFailureLimit = 3;
constexpr int kRewardedLossLimit = 3;
constexpr int kInterstitialLossLimit = 5;

}

KVRequestChain::KVRequestChain(KVFloorTable floorTable, Query<KVFloorTable> getNativeFloorTable, Query<int64_t> nowMs,
                               KVAdKind adKind, bool enableKv2)
    : adKind(adKind), floorTable(std::move(floorTable)), getNativeFloorTable(std::move(getNativeFloorTable)),
      nowMs(std::move(nowMs)), enableKv2(enableKv2) {}

KVChainAction KVRequestChain::SlotLane::Reset() {
    // Built before the flags are cleared, so that StopHold tells whether a hold was running. The
    // purpose and tier are left alone, and FailRound still reads the purpose afterwards.
    const KVChainAction release{.Slot = slot, .StopHold = holdActive, .HoldSlot = slot};
    activeWindow.clear();
    busy = hasActiveRequest = awaitingDelay = holdActive = false;
    windowIndex = kv0RetryCount = 0;
    return release;
}

// Needs a window in the lane, so it must be called before Reset.
std::string KVRequestChain::ActiveLayer(const SlotLane& lane) const {
    return KVLog::FormatLayerAttempt(floorTable, lane.activeWindow, lane.windowIndex);
}

std::string_view KVRequestChain::FormatPurpose(RequestPurpose purpose) {
    // The texts must follow the order of RequestPurpose.
    return std::array{"中低补货", "V1首轮", "V1补货", "V1拉起V2", "V2独立补货"}.at(int(purpose));
}

// Gives one action for each lane, Kv1 first. A lane in the middle of a delay can only resume its
// window, and with Kv2 off the second action stays empty.
std::array<KVChainAction, 2> KVRequestChain::TryStart(const KVChainContext& context) {
    std::array<KVChainAction, 2> actions;
    actions[0] = kv1Lane.awaitingDelay ? ContinueAfterDelay(kv1Lane, context) : TryStartKv1(context);
    if (enableKv2) actions[1] = kv2Lane.awaitingDelay ? ContinueAfterDelay(kv2Lane, context) : TryStartKv2(context);
    return actions;
}

KVChainAction KVRequestChain::ContinueAfterDelay(SlotLane& lane, const KVChainContext& context) {
    const bool isKv1 = lane.slot == KVSlotId::Kv1;
    // Too early, or with the slot unable to load, the delay stays marked, so a later TryStart
    // tries again.
    if (nowMs() < lane.delayUntilMs || !(isKv1 ? context.Kv1CanLoad : context.Kv2CanLoad)) return {};
    lane.awaitingDelay = false;
    // KVWindow(1) is a window of KV0 alone, that is, one placed without a price. Only such a
    // window may be exchanged here for one placed by the native price.
    const AdPrice nativePrice = isKv1 && lane.activeWindow == KVWindow(1) ? GetInitialKv1NativePrice(context) : nullptr;
    if (nativePrice) {
        KVWindow window = BuildWindow(nativePrice, Kv1WindowKind(lane.activeTier), lane.slot);
        // An empty first group means that the native price found no layer either; the old window
        // and its retry count then go on.
        if (!window.front().empty()) {
            lane.activeWindow = std::move(window);
            lane.windowIndex = lane.kv0RetryCount = 0;
        }
    }
    Log("层间延迟结束，继续加载：{0}", ActiveLayer(lane));
    // A resumed window is not enqueued, unlike the first request of a round.
    return CreateLoadAction(lane, false);
}

// Starts a round once the lane is idle and the slot is empty and able to load. The window is
// placed by the price of the advert played before or, failing that, by a native price.
KVChainAction KVRequestChain::TryStartKv1(const KVChainContext& context) {
    if (kv1Lane.busy) return {};
    if (context.Kv1.Ready) pendingKv1Refill = false;
    // A pending refill overrides the rest that follows a failed round.
    if (!pendingKv1Refill && nowMs() < kv1Lane.restUntilMs) return {};

    const KVWindowKind kind = Kv1WindowKind(context.Tier);
    const bool leadsKv2 = kind == KVWindowKind::HighLong;
    // Outside HighLong windows Kv1 doesn't bring Kv2 along, so a refill owed to Kv2 is dropped.
    if (!leadsKv2) pendingKv2Refill = false;
    if (context.Kv1.Ready || !context.Kv1CanLoad) {
        // Here a HighLong lane gives up its refill, while the other kinds keep theirs for a later
        // call.
        if (leadsKv2) pendingKv1Refill = false;
        return {};
    }

    // On the high tier, a first round is one with no advert behind it, and takes no paid price.
    const bool isFirstRound = leadsKv2 && !pendingKv1Refill && !playedKv1Snapshot;
    // After a failed round, or in a first one, the earlier price is withheld. If no native price
    // steps in, BuildWindow falls back to KV0 alone.
    const AdPrice played =
        forceKv0ForNextKv1 || isFirstRound ? nullptr : PaidOrLoaded(context.Kv1.OnPaid, playedKv1Snapshot);
    KVWindow window = BuildWindow(played ? played : GetInitialKv1NativePrice(context), kind, KVSlotId::Kv1);
    pendingKv1Refill = false;
    // Settled as the round starts: Kv2 follows Kv1 only if it isn't independent, has no advert
    // ready, and has neither a refill nor a retry outstanding.
    autoFillKv2AfterKv1 = leadsKv2 && !kv2Independent && !context.Kv2.Ready && !pendingKv2Refill && !retryKv2AfterRest;
    const RequestPurpose refill = kind == KVWindowKind::MidLow ? RequestPurpose::MidLow : RequestPurpose::RefillV1;
    return StartWindow(kv1Lane, context.Tier, isFirstRound ? RequestPurpose::InitialV1 : refill, std::move(window),
                       true);
}

KVWindowKind KVRequestChain::Kv1WindowKind(KVAdTier tier) const {
    // With Kv2 off the tier makes no difference to the window.
    if (!enableKv2) return KVWindowKind::BGroupKv1;
    return tier == KVAdTier::High ? KVWindowKind::HighLong : KVWindowKind::MidLow;
}

// The native price stands in only while Kv1 has not loaded once, has counted three KV0 failures
// and has no price of its own.
AdPrice KVRequestChain::GetInitialKv1NativePrice(const KVChainContext& context) const {
    if (kv1EverLoaded || kv1InitialDefaultFailures < kDefaultFailureLimit) return {};
    if (PaidOrLoaded(context.Kv1.OnPaid, playedKv1Snapshot)) return {};
    const AdPrice native = PaidOrLoaded(context.Native.OnPaid, context.Native.Loaded);
    return native ? native : nativeLoadPrice;
}

// Without a usable price n is -1, and the window becomes KV0 alone, or empty for HighShort. With
// floors 17, 15, 12 and 11, a price of 12,500 micros lands on 12, and BGroupKv1 gives 17, 15, 12,
// 11 and then KV0.
KVWindow KVRequestChain::BuildWindow(const AdPrice& value, KVWindowKind kind, KVSlotId slot) const {
    const std::optional<int64_t> micros = value ? value->TryToLayerMicros() : std::nullopt;
    const int n = micros ? floorTable.LocateN(*micros) : -1;
    KVWindow window = KVFloorWindow::Build(floorTable.GetSorted(), n, kind);
    if (micros) {
        Log("确定层n：槽={0} 层n={1} 窗口类型={2} 微美元={3} 报价={4} 窗口={5}", FormatSlot(slot), n,
            KVLog::FormatWindowKind(kind), *micros, value, KVLog::FormatWindowList(floorTable, window));
    } else {
        Log("无法确定层n：槽={0} 窗口类型={1} 报价={2}", FormatSlot(slot), KVLog::FormatWindowKind(kind), value);
    }
    return window;
}

KVChainAction KVRequestChain::StartWindow(SlotLane& lane, KVAdTier tier, RequestPurpose purpose, KVWindow window,
                                          bool enqueue) {
    // An empty window starts nothing and leaves the lane as it was.
    if (window.empty()) return {};
    lane.activeWindow = std::move(window);
    lane.busy = lane.holdActive = true;
    lane.activeTier = tier;
    lane.activePurpose = purpose;
    lane.windowIndex = lane.kv0RetryCount = 0;
    lane.restUntilMs = 0;
    Log("开始窗口：场景={0} 槽={1} 档位={2} 独立V2={3} 窗口={4}", FormatPurpose(purpose), FormatSlot(lane.slot),
        KVLog::FormatTier(tier), FormatBool(kv2Independent), KVLog::FormatWindowList(floorTable, lane.activeWindow));
    return CreateLoadAction(lane, enqueue);
}

KVChainAction KVRequestChain::CreateLoadAction(SlotLane& lane, bool enqueue) {
    // Both lanes draw on one counter, so a number belongs to a single request. OnLoadFinished and
    // OnLoadCancelled use it to tell the current request from an older one.
    lane.activeGeneration = ++nextGeneration;
    lane.hasActiveRequest = true;
    Log("创建加载请求 加载序号={0} 槽={1} 场景={2} {3} 排队={4}", nextGeneration, FormatSlot(lane.slot),
        FormatPurpose(lane.activePurpose), ActiveLayer(lane), FormatBool(enqueue));
    return {.Kind = KVChainActionKind::Load,
            .Slot = lane.slot,
            .UserGroup = lane.activeWindow.at(lane.windowIndex),
            .Generation = nextGeneration,
            .Enqueue = enqueue,
            .HoldSlot = lane.slot};
}

KVChainAction KVRequestChain::OnLoadFinished(int generation, KVSlotId slot, bool success, const AdPrice& loaded,
                                             const AdPrice& onPaid) {
    SlotLane& lane = LaneOf(slot);
    // An answer to a request that was replaced or cancelled must not move the lane on.
    if (!lane.Awaits(generation)) {
        Log("忽略迟到回调：加载序号={0} 当前加载序号={1} 槽={2} 忙碌={3}", generation, lane.activeGeneration,
            FormatSlot(slot), FormatBool(lane.busy));
        return {};
    }
    lane.hasActiveRequest = false;
    if (!success) return AdvanceAfterFailure(lane);
    Log("加载成功：加载序号={0} 槽={1} 场景={2} {3}", generation, FormatSlot(slot), FormatPurpose(lane.activePurpose),
        ActiveLayer(lane));
    Log("产生加载报价：加载序号={0} 槽={1} {2} 加载报价={3}", generation, FormatSlot(slot), ActiveLayer(lane), loaded);
    return slot == KVSlotId::Kv1 ? OnKv1Loaded(loaded, onPaid) : OnKv2Loaded(loaded);
}

KVChainAction KVRequestChain::OnKv1Loaded(const AdPrice& loaded, const AdPrice& onPaid) {
    // The new advert replaces the played one, whose price must not place another window.
    playedKv1Snapshot = nullptr;
    kv1EverLoaded = true;
    kv1InitialDefaultFailures = 0;
    forceKv0ForNextKv1 = pendingKv1Refill = false;
    // The lane is freed before Kv2 is woken. Only one action can be returned, so the release of
    // Kv1's hold is handed to WakeKv2 when Kv2 is due.
    const KVChainAction release = kv1Lane.Reset();
    return IsKv2Due() ? WakeKv2(release, loaded, onPaid) : release;
}

KVChainAction KVRequestChain::AdvanceAfterFailure(SlotLane& lane) {
    // Taken before windowIndex moves on, so that the log names the layer that failed.
    const std::string failedLayer = ActiveLayer(lane);
    const std::string where = Format("槽={0} 场景={1}", FormatSlot(lane.slot), FormatPurpose(lane.activePurpose));
    const bool wasKv0 = lane.activeWindow.at(lane.windowIndex).empty();
    // Counts KV0 failures before the first success, up to three. Reaching three lets
    // GetInitialKv1NativePrice offer a native price.
    if (wasKv0 && lane.slot == KVSlotId::Kv1 && !kv1EverLoaded && kv1InitialDefaultFailures < kDefaultFailureLimit) {
        ++kv1InitialDefaultFailures;
    }
    // KV0 is tried four times in all: the first request, then retries after 5,000, 10,000 and
    // 15,000 ms. The fourth failure ends the round.
    if (wasKv0 && lane.kv0RetryCount < kKv0Retries) {
        const int delayMs = ++lane.kv0RetryCount * kKv0RetryStepMs;
        Log("KV0加载失败，第{0}/{1}次追加重试，{2}ms后重试：{3} {4}", lane.kv0RetryCount, kKv0Retries, delayMs,
            failedLayer, where);
        return BeginDelay(lane, delayMs);
    }
    // KV0 closes the windows that have it, and HighShort ends on its last floor, so either way
    // nothing is left to try.
    if (wasKv0 || lane.windowIndex + 1 == int(lane.activeWindow.size())) return FailRound(lane);
    ++lane.windowIndex;
    Log("层加载失败（{0}），{1}ms后试下一层：{2} {3}", failedLayer, kLayerDelayMs, ActiveLayer(lane), where);
    return BeginDelay(lane, kLayerDelayMs);
}

// The lane stays busy and keeps its window and hold during the wait. DelayMs tells the caller how
// long to wait, but TryStart resumes the lane only once delayUntilMs has passed.
KVChainAction KVRequestChain::BeginDelay(SlotLane& lane, int delayMs) {
    lane.awaitingDelay = true;
    lane.delayUntilMs = nowMs() + delayMs;
    return {.Kind = KVChainActionKind::Delay, .Slot = lane.slot, .DelayMs = delayMs, .HoldSlot = lane.slot};
}

KVChainAction KVRequestChain::FailRound(SlotLane& lane) {
    KVChainAction release = lane.Reset();
    const std::string_view purpose = FormatPurpose(lane.activePurpose);
    if (lane.slot == KVSlotId::Kv2) {
        Log("整轮失败：场景={0} 来自V1价={1} V2曾成功={2}", purpose, FormatBool(kv2ActiveWindowFromV1),
            FormatBool(kv2EverLoaded));
        // Kv2 has its own handling of a failed round and skips the rest and the forced KV0 set
        // below for Kv1.
        return EnterKv2RoundFailure(release);
    }
    lane.restUntilMs = nowMs() + kRoundRestMs;
    // Stays set until Kv1 loads, so rounds up to then ignore the price of earlier adverts.
    forceKv0ForNextKv1 = true;
    Log("整轮失败，{0}ms后休息：场景={1} 休息后重试V2=否 下次V1强制KV0={2}", kRoundRestMs, purpose,
        FormatBool(forceKv0ForNextKv1));
    release.Kind = KVChainActionKind::EndRound;
    release.DelayMs = kRoundRestMs;
    return release;
}

// A cancelled load is not a failure: it uses up no retry, brings no rest and doesn't force KV0.
KVChainAction KVRequestChain::OnLoadCancelled(int generation, KVSlotId slot) {
    if (!LaneOf(slot).Awaits(generation)) return {};
    const KVChainAction release = LaneOf(slot).Reset();
    // An independent Kv2 isn't started by Kv1, so its cancelled load is marked for a retry.
    if (slot == KVSlotId::Kv2 && kv2Independent) {
        retryKv2AfterRest = true;
        Log("V2加载取消，标记休息后重试： 忙碌={0}", FormatBool(IsBusy()));
    }
    return release;
}

void KVRequestChain::OnSlotConsumed(KVSlotId slot) {
    SetPendingRefill(slot);
    Log("槽已消费，待补货：{0} 忙碌={1}", FormatSlot(slot), FormatBool(IsBusy()));
}

void KVRequestChain::OnSlotExpired(KVSlotId slot) {
    SetPendingRefill(slot);
    Log("槽超时失效，待补货：{0} 忙碌={1}", FormatSlot(slot), FormatBool(IsBusy()));
}

void KVRequestChain::SetPendingRefill(KVSlotId slot) {
    if (slot == KVSlotId::Kv1) {
        pendingKv1Refill = true;
        return;
    }
    // A refill takes the place of any window Kv2 was to get from Kv1, and clears the mark of an
    // earlier failed one.
    pendingKv2SyncFromKv1 = kv2ActiveWindowFromV1 = kv2WindowFailed = false;
    pendingKv2Refill = true;
}

void KVRequestChain::OnKv1Played(const AdPrice& value) {
    SetPlayedKv1Snapshot(value);
    OnSlotConsumed(KVSlotId::Kv1);
}

void KVRequestChain::SetPlayedKv1Snapshot(const AdPrice& value) {
    // TryStartKv1 uses this price to place the next window, until a Kv1 load clears it.
    playedKv1Snapshot = value;
    Log("记录已播 KV1 加载价：{0}", value);
}

// Returns the first group to request. An empty name means a request without a floor, which is the
// choice while no native price is known and fewer than three such requests have failed.
std::string KVRequestChain::StartNativeWindow(const AdPrice& onPaid, const AdPrice& kv1Price) {
    AdPrice price = PaidOrLoaded(onPaid, nativeLoadPrice);
    nativeWindow.clear();
    nativeWindowIndex = 0;
    nativeDefaultPending = !price && nativeDefaultFailures < kDefaultFailureLimit;
    if (nativeDefaultPending) return {};
    // After three failures without a floor, Kv1's price places the native window instead.
    if (!price) price = kv1Price;

    // Asked for at every new window, so a changed native table takes effect without rebuilding the
    // chain.
    const KVFloorTable table = getNativeFloorTable();
    if (KVLayerPrice::IsLayerable(price)) {
        nativeWindow =
            KVFloorWindow::Build(table.GetSorted(), table.LocateN(*price->TryToLayerMicros()), KVWindowKind::Native);
    } else {
        // With no price that can be placed, only the lowest floor is tried, or no floor if the
        // table is empty.
        nativeWindow = {table.GetSorted().empty() ? "" : table.GetSorted().back().Group};
    }
    return nativeWindow.front();
}

// Called after a native failure: gives the next group, or nothing once the window is used up.
std::optional<std::string> KVRequestChain::TryAdvanceNativeWindow() {
    // The exchange clears the mark, so one floorless request is counted only once.
    if (std::exchange(nativeDefaultPending, false)) ++nativeDefaultFailures;
    // size() is cast to int so that an empty window compares as 1 < 0 and ends here.
    if (nativeWindowIndex + 1 < int(nativeWindow.size())) return nativeWindow[++nativeWindowIndex];
    nativeWindow.clear();
    return std::nullopt;
}

void KVRequestChain::OnNativeLoaded(const AdPrice& value) {
    // A load without a usable price keeps the previous one, which StartNativeWindow can still use.
    if (KVLayerPrice::IsLayerable(value)) nativeLoadPrice = value;
    nativeWindow.clear();
    nativeDefaultPending = false;
}

// Three losses force the native advert for rewarded adverts, five for interstitials.
bool KVRequestChain::ShouldForceNative() const {
    return nativeComparisonLosses >= (adKind == KVAdKind::RV ? kRewardedLossLimit : kInterstitialLossLimit);
}

void KVRequestChain::RecordNativeComparisonLoss() {
    // The count stops at the limit, so ShouldForceNative stays true while nothing resets it.
    if (ShouldForceNative()) return;
    ++nativeComparisonLosses;
    Log("Native 未就绪或比价失败，AdMob 累计播放 {0} 次", nativeComparisonLosses);
}
