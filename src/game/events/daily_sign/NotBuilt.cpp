#include "game/events/ActivityHooks.h"

// Its rules are built; its window is not.
ACTIVITY_NOT_BUILT(ActivityType::NewDailySign);
