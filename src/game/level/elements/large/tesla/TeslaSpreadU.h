// How a Tesla's spark spreads over the board, and what waits for its damage.
#pragma once

namespace TeslaSpreadU {

// Whether a spark has struck and its damage has not yet landed.
bool IsLastHitDamageUnsettled();

}
