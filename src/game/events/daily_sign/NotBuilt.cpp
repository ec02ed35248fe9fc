#include "game/events/ActivityHooks.h"

// Their rules are built; their windows are not.
ACTIVITY_NOT_BUILT(ActivityType::DailySign, ActivityType::NewDailySign);
