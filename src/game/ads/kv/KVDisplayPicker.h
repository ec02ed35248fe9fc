// Chooses which of the loaded adverts is shown.
#pragma once

#include "game/ads/kv/KVTypes.h"

namespace KVDisplayPicker {

// One without a price goes first, so that it gets one; otherwise the dearest of those that can be compared.
KVPickId Pick(KVAdTier tier, const KVCandidate& kv1, const KVCandidate& kv2, const KVCandidate& native);
// Whether showing Kv1 passes over the native advert for being absent or cheaper.
bool NativeLostComparison(const KVCandidate& kv1, const KVCandidate& native);

}
