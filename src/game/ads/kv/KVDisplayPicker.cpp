/*
 * Chooses between the ready adverts. The low tier goes by readiness alone; the other tiers gather
 * contenders in the order Kv2, Kv1, Native, take the first without a price, and otherwise leave
 * the choice to Dearest. That order settles ties, so the pushes in Pick must keep it.
 * NativeLostComparison applies the same prices to Kv1 and native alone.
 */
#include "game/ads/kv/KVDisplayPicker.h"

#include "engine/core/Strings.h"

namespace {

struct Contender {
    KVPickId id;
    AdPrice price; // null when it has no positive one
};

bool HasPositivePrice(const AdPrice& value) { return value && value->IsValid() && value->Value > 0; }

// The loaded price goes before the paid one. A price that is null, invalid or 0 counts as none.
AdPrice PositivePriceOf(const KVCandidate& candidate) {
    if (HasPositivePrice(candidate.Loaded)) return candidate.Loaded;
    return HasPositivePrice(candidate.OnPaid) ? candidate.OnPaid : nullptr;
}

bool ShareCurrency(const AdPrice& a, const AdPrice& b) { return Strings::EqualsIgnoringCase(a->Currency, b->Currency); }

// Among those in the first currency that two of them share. Ties, and no such currency, go by the fixed order.
KVPickId Dearest(const std::vector<Contender>& contenders) {
    // With Kv2 at 5 USD, Kv1 at 7 EUR and Native at 6 USD, Kv2 shares its currency with Native, so
    // Native wins at 6 and the euro price is not compared.
    for (const Contender& first : contenders) {
        const Contender* best = &first;
        int sharing = 0;
        // The loop meets first itself too, so a currency is shared only when the count exceeds 1.
        for (const Contender& other : contenders) {
            if (!ShareCurrency(first.price, other.price)) continue;
            ++sharing;
            if (other.price->Value > best->price->Value) best = &other;
        }
        if (sharing > 1) return best->id;
    }
    return contenders.front().id;
}

}

KVPickId KVDisplayPicker::Pick(KVAdTier tier, const KVCandidate& kv1, const KVCandidate& kv2,
                               const KVCandidate& native) {
    if (tier == KVAdTier::Low) return native.Ready ? KVPickId::Native : kv1.Ready ? KVPickId::Kv1 : KVPickId::None;

    std::vector<Contender> contenders;
    if (kv2.Ready && tier != KVAdTier::Mid) contenders.push_back({KVPickId::Kv2, PositivePriceOf(kv2)});
    if (kv1.Ready) contenders.push_back({KVPickId::Kv1, PositivePriceOf(kv1)});
    if (native.Ready) contenders.push_back({KVPickId::Native, PositivePriceOf(native)});
    if (contenders.empty()) return KVPickId::None;

    const auto unpriced = std::ranges::find_if(contenders, [](const Contender& contender) { return !contender.price; });
    return unpriced != contenders.end() ? unpriced->id : Dearest(contenders);
}

bool KVDisplayPicker::NativeLostComparison(const KVCandidate& kv1, const KVCandidate& native) {
    // With either missing, native has lost exactly when Kv1 is ready.
    if (!kv1.Ready || !native.Ready) return kv1.Ready;
    const AdPrice kv1Price = PositivePriceOf(kv1), nativePrice = PositivePriceOf(native);
    // A missing price, differing currencies or equal prices do not count as a loss.
    return kv1Price && nativePrice && ShareCurrency(kv1Price, nativePrice) && kv1Price->Value > nativePrice->Value;
}
