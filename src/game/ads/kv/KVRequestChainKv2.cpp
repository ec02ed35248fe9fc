// The second lane: on strong devices, one more advert, loaded only above the price that the first one fetches.
#include "game/ads/kv/KVRequestChain.h"

#include "game/core/TimeU.h"
#include "game/player/PlayerData.h"

using KVLayerPrice::AsPositiveLayerable;

namespace {

// Applies only from the second failed window in a row, and only once a Kv2 advert has loaded;
// other failures retry with no delay.
constexpr int kKv2RestMs = 15'000;

}

// The tier tested is that of the first lane's active window, not of the current context. The
// first-day test comes last, so its line is logged only when all else would let the second lane
// start. A refusal leaves autoFillKv2AfterKv1 set.
bool KVRequestChain::IsKv2Due() const {
    if (!enableKv2 || kv1Lane.activeTier != KVAdTier::High || kv2Independent || !autoFillKv2AfterKv1) return false;
    const bool isFirstDay = TimeU::Now() - PlayerData::FirstLoginTime() < TimeU::kMsPerDay;
    if (isFirstDay) Log("首次登录24小时内，不拉起V2");
    return !isFirstDay;
}

// `release` lets go of the first lane's hold, which happens as the second lane's load starts.
KVChainAction KVRequestChain::WakeKv2(KVChainAction release, const AdPrice& loaded, const AdPrice& onPaid) {
    // Cleared before any price check, so a Kv1 load without a usable price spends this wake-up and
    // leaves kv2Independent false.
    autoFillKv2AfterKv1 = false;
    // PaidOrLoaded may hand back a load price of zero, which the outer call turns into null.
    const AdPrice reference = AsPositiveLayerable(KVLayerPrice::PaidOrLoaded(onPaid, loaded));
    if (!reference) {
        Log("V1成功但无正价，不拉起V2： 加载价={0}", loaded);
        return release;
    }
    KVWindow window = BuildWindow(reference, KVWindowKind::HighShort, KVSlotId::Kv2);
    // Set before the empty check because TryStartKv2 ignores a lane that isn't independent; a
    // failed first window can then still be retried from there.
    kv2Independent = true;
    if (window.empty()) {
        Log("V1成功但V2建窗为空，立即改用V1价： 参考价={0}", reference);
        return EnterKv2RoundFailure(release);
    }
    pendingKv2SyncFromKv1 = kv2ActiveWindowFromV1 = false;
    Log("V1成功，拉起独立V2：参考价={0} 窗口={1}", reference, KVLog::FormatWindowList(floorTable, window));
    KVChainAction load = StartWindow(kv2Lane, KVAdTier::High, RequestPurpose::AutoFillKv2, std::move(window), false);
    // The unit gets one action for both lanes, so the first lane's release travels on the second
    // lane's load. Without these two copies the first lane's queue would stay held.
    load.StopHold = release.StopHold;
    load.HoldSlot = release.HoldSlot;
    return load;
}

KVChainAction KVRequestChain::TryStartKv2(const KVChainContext& context) {
    if (context.Tier != KVAdTier::High || !kv2Independent || kv2Lane.busy) return {};
    // An advert already in the slot cancels both wishes to load.
    if (context.Kv2.Ready) pendingKv2Refill = retryKv2AfterRest = false;
    // A refill after use ignores the rest time; only the retry after a failed window waits for
    // restUntilMs.
    const bool isWanted = pendingKv2Refill || (retryKv2AfterRest && nowMs() >= kv2Lane.restUntilMs);
    // The price is resolved only when a load can follow, since resolving may switch the lane over
    // to Kv1's price. With no result the flags stay set and a later frame tries again.
    const std::optional<RefillPrice> refill =
        isWanted && context.Kv2CanLoad ? TryResolveKv2RefillPrice(context) : std::nullopt;
    if (!refill) return {};

    KVWindow window = BuildWindow(refill->price, KVWindowKind::HighShort, KVSlotId::Kv2);
    pendingKv2Refill = false;
    if (window.empty()) {
        Log("V2建窗为空： 来自V1价={0} 参考价={1} V2最近价={2} V2历史正价={3}", KVLog::FormatBool(refill->pricedFromV1),
            refill->price, kv2LatestPrice, kv2PositiveHistoryPrice);
        // StopHold stays false here: no window has started, so there is no hold to release.
        return EnterKv2RoundFailure({.HoldSlot = KVSlotId::Kv2});
    }
    retryKv2AfterRest = false;
    // Remembers where the price came from. While the sync flag stays set, later refills skip Kv2's
    // own prices.
    kv2ActiveWindowFromV1 = pendingKv2SyncFromKv1 = refill->pricedFromV1;
    return StartWindow(kv2Lane, context.Tier, RequestPurpose::ConsumedRefillKv2, std::move(window), true);
}

std::optional<KVRequestChain::RefillPrice> KVRequestChain::TryResolveKv2RefillPrice(const KVChainContext& context) {
    const auto resolved = [this](const char* line, const AdPrice& price, bool fromV1, const AdPrice& other = {}) {
        Log(line, price, other);
        return RefillPrice{price, fromV1};
    };
    // Kv2's own prices are tried from the most telling to the oldest: paid, last loaded, last
    // positive one played. If none is positive, the flag makes this and later calls use Kv1.
    if (!pendingKv2SyncFromKv1) {
        if (AsPositiveLayerable(context.Kv2.OnPaid))
            return resolved("V2补位定价：V2播放正价(OnPaid)={0}", context.Kv2.OnPaid, false);
        if (AsPositiveLayerable(kv2LatestPrice)) return resolved("V2补位定价：V2加载正价={0}", kv2LatestPrice, false);
        if (kv2PositiveHistoryPrice)
            return resolved("V2补位定价：V2历史正价={0} 最近价={1}", kv2PositiveHistoryPrice, false, kv2LatestPrice);
        pendingKv2SyncFromKv1 = true;
    }
    // Kv1's price counts only while its advert is ready; until then the refill stays pending.
    if (!context.Kv1.Ready) return std::nullopt;
    if (AsPositiveLayerable(context.Kv1.OnPaid))
        return resolved("V2补位定价：V1播放正价(OnPaid)={0}", context.Kv1.OnPaid, true);
    // The result can hold a null price, when Kv1's load price is zero or not in US dollars. Having
    // a value therefore doesn't mean having a price.
    return resolved("V2补位定价：V1加载正价={0} V1播放价={1}", AsPositiveLayerable(context.Kv1.Loaded), true,
                    context.Kv1.OnPaid);
}

KVChainAction KVRequestChain::OnKv2Loaded(const AdPrice& loaded) {
    // Stored even when null or zero; the refill rules test it again before use.
    kv2LatestPrice = loaded;
    pendingKv2Refill = retryKv2AfterRest = pendingKv2SyncFromKv1 = kv2ActiveWindowFromV1 = kv2WindowFailed = false;
    kv2EverLoaded = true;
    return kv2Lane.Reset();
}

KVChainAction KVRequestChain::EnterKv2RoundFailure(KVChainAction release) {
    // Must be read before the next line sets kv2WindowFailed. With a Kv2 load in the past, a first
    // failure at 100,000 ms may retry at 100,000, and a second in a row at 115,000. A successful
    // load clears the failure mark.
    const bool mustRest = kv2WindowFailed && kv2EverLoaded;
    retryKv2AfterRest = pendingKv2SyncFromKv1 = kv2WindowFailed = true;
    kv2ActiveWindowFromV1 = false;
    // Only the fields of the ended round are overwritten; StopHold and HoldSlot pass through, so a
    // hold handed in is still released.
    release.Kind = KVChainActionKind::EndRound;
    release.Slot = KVSlotId::Kv2;
    release.DelayMs = mustRest ? kKv2RestMs : 0;
    kv2Lane.restUntilMs = nowMs() + release.DelayMs;
    Log(mustRest ? "V2整窗失败，等待15秒后复查V1： V2曾成功={0} 本循环已失败过={0}" : "V2整窗失败，立即复查V1",
        KVLog::FormatBool(mustRest));
    return release;
}

void KVRequestChain::SyncKv2CachedPriceFromPlayed(const AdPrice& playedKv2) {
    const AdPrice positive = AsPositiveLayerable(playedKv2);
    // A zero or unusable price leaves the older positive one in place as the fallback.
    if (positive) kv2PositiveHistoryPrice = positive;
    Log("V2写价：原因={0} 最近价={1} 历史正价={2} 本次正价={3}", "V2播放", kv2LatestPrice, kv2PositiveHistoryPrice,
        KVLog::FormatBool(positive != nullptr));
    // The next refill starts again from Kv2's own prices instead of Kv1's.
    pendingKv2SyncFromKv1 = kv2ActiveWindowFromV1 = false;
}
