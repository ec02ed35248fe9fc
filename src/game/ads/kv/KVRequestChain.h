// Decides which requests one kind of advert sends, and when. It places a window of floors round the last price and
// walks it downwards, 2 s apart; then asks without a floor (KV0), again after 5, 10 and 15 s; then rests. It loads
// nothing itself: its unit carries out the actions that it returns, and reports every outcome back.
#pragma once

#include "engine/core/Callback.h"
#include "game/ads/kv/KVFloorTable.h"
#include "game/ads/kv/KVLog.h"

class KVRequestChain : public Object {
public:
    NESTED_ENUM(RequestPurpose, MidLow, InitialV1, RefillV1, AutoFillKv2, ConsumedRefillKv2);

    KVRequestChain(KVFloorTable floorTable, Query<KVFloorTable> getNativeFloorTable, Query<int64_t> nowMs,
                   KVAdKind adKind, bool enableKv2);

    bool IsKv2Enabled() const { return enableKv2; }
    bool IsBusy() const { return kv1Lane.busy || kv2Lane.busy; }

    // Every frame: an action for Kv1, and one for Kv2.
    std::array<KVChainAction, 2> TryStart(const KVChainContext& context);
    KVChainAction OnLoadFinished(int generation, KVSlotId slot, bool success, const AdPrice& loaded,
                                 const AdPrice& onPaid);
    // The slot could not load when the request's turn came.
    KVChainAction OnLoadCancelled(int generation, KVSlotId slot);
    void OnSlotConsumed(KVSlotId slot);
    void OnSlotExpired(KVSlotId slot);
    // With the load price of the Kv1 advert that has been shown.
    void OnKv1Played(const AdPrice& value);
    void SetPlayedKv1Snapshot(const AdPrice& value);
    // Just before the Kv2 advert is shown, with its load price.
    void SyncKv2CachedPriceFromPlayed(const AdPrice& playedKv2);

    // --- The native advert's own window, which its source walks. ---

    // The first group to ask for.
    std::string StartNativeWindow(const AdPrice& onPaid, const AdPrice& kv1Price);
    // After a failure: the next one, while the window lasts.
    std::optional<std::string> TryAdvanceNativeWindow();
    void OnNativeLoaded(const AdPrice& value);
    // Once the native advert has been passed over often enough.
    bool ShouldForceNative() const;
    void RecordNativeComparisonLoss();
    void RecordNativeOpened() { nativeComparisonLosses = 0; }

private:
    struct SlotLane {
        KVSlotId slot;
        bool busy = false;
        bool hasActiveRequest = false;
        bool awaitingDelay = false;
        bool holdActive = false;
        int activeGeneration = 0;
        int windowIndex = 0;
        int64_t delayUntilMs = 0;
        int64_t restUntilMs = 0;
        RequestPurpose activePurpose = RequestPurpose::MidLow;
        KVWindow activeWindow;
        KVAdTier activeTier = KVAdTier::Low;
        int kv0RetryCount = 0;

        bool Awaits(int generation) const { return busy && hasActiveRequest && activeGeneration == generation; }
        // Ends its window, and gives the action that releases the window's hold.
        KVChainAction Reset();
    };

    struct RefillPrice {
        AdPrice price;
        bool pricedFromV1 = false;
    };

    template <class... Args>
    void Log(std::string_view format, const Args&... args) const {
        KVLog::Write(adKind, format, args...);
    }
    std::string ActiveLayer(const SlotLane& lane) const;
    static std::string_view FormatPurpose(RequestPurpose purpose);

    SlotLane& LaneOf(KVSlotId slot) { return slot == KVSlotId::Kv1 ? kv1Lane : kv2Lane; }
    KVChainAction ContinueAfterDelay(SlotLane& lane, const KVChainContext& context);
    KVChainAction TryStartKv1(const KVChainContext& context);
    KVWindowKind Kv1WindowKind(KVAdTier tier) const;
    AdPrice GetInitialKv1NativePrice(const KVChainContext& context) const;
    KVWindow BuildWindow(const AdPrice& value, KVWindowKind kind, KVSlotId slot) const;
    KVChainAction StartWindow(SlotLane& lane, KVAdTier tier, RequestPurpose purpose, KVWindow window, bool enqueue);
    KVChainAction CreateLoadAction(SlotLane& lane, bool enqueue);
    KVChainAction OnKv1Loaded(const AdPrice& loaded, const AdPrice& onPaid);
    KVChainAction AdvanceAfterFailure(SlotLane& lane);
    KVChainAction BeginDelay(SlotLane& lane, int delayMs);
    KVChainAction FailRound(SlotLane& lane);
    void SetPendingRefill(KVSlotId slot);

    bool IsKv2Due() const;
    KVChainAction WakeKv2(KVChainAction release, const AdPrice& loaded, const AdPrice& onPaid);
    KVChainAction TryStartKv2(const KVChainContext& context);
    std::optional<RefillPrice> TryResolveKv2RefillPrice(const KVChainContext& context);
    KVChainAction OnKv2Loaded(const AdPrice& loaded);
    KVChainAction EnterKv2RoundFailure(KVChainAction release);

    KVAdKind adKind;
    KVFloorTable floorTable;
    Query<KVFloorTable> getNativeFloorTable;
    Query<int64_t> nowMs;
    bool enableKv2;
    int nextGeneration = 0;

    SlotLane kv1Lane{KVSlotId::Kv1};
    bool pendingKv1Refill = false;
    bool forceKv0ForNextKv1 = false;
    bool kv1EverLoaded = false;
    int kv1InitialDefaultFailures = 0;
    AdPrice playedKv1Snapshot;

    SlotLane kv2Lane{KVSlotId::Kv2};
    bool pendingKv2Refill = false;
    bool retryKv2AfterRest = false;
    bool autoFillKv2AfterKv1 = false;
    bool kv2Independent = false;
    bool pendingKv2SyncFromKv1 = false;
    bool kv2ActiveWindowFromV1 = false;
    bool kv2EverLoaded = false;
    bool kv2WindowFailed = false;
    AdPrice kv2LatestPrice;
    AdPrice kv2PositiveHistoryPrice;

    KVWindow nativeWindow;
    int nativeWindowIndex = 0;
    AdPrice nativeLoadPrice;
    bool nativeDefaultPending = false;
    int nativeDefaultFailures = 0;
    int nativeComparisonLosses = 0;
};
