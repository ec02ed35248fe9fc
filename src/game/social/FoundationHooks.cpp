// What the team answers the foundation (game/core/FeatureHooks.h).
#include "game/core/FeatureHooks.h"
#include "game/social/TeamCopies.h"

HOOK_SET(CloudCopyHooks::teamCounts, &TeamCopies::CountsTaken);
