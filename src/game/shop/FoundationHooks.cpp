// What the shop answers the foundation (game/core/FeatureHooks.h).
#include "game/core/FeatureHooks.h"
#include "game/shop/SpinCopies.h"

HOOK_SET(CloudCopyHooks::spinCounts, &SpinCopies::CountsTaken);
