/*
 * Applies the not-built activity macro to the coin challenge type alone.
 */
#include "game/events/ActivityHooks.h"

ACTIVITY_NOT_BUILT(ActivityType::CoinChallenge);
