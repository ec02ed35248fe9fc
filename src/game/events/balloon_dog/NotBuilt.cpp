#include "game/events/ActivityHooks.h"

// Its rules are built; its road window and home button are not, so it stays shut.
ACTIVITY_NOT_BUILT(ActivityType::BalloonDog);
