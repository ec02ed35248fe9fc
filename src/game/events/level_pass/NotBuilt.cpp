#include "game/events/ActivityHooks.h"

// The earlier level pass keeps its rules for its old windows, which this game does not open.
ACTIVITY_NOT_BUILT(ActivityType::LevelPass);
