#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ladder/LadderData.h"

void LadderData::AddLadderItemCount(int) { NOT_BUILT(); }

ACTIVITY_NOT_BUILT(ActivityType::LadderTournament);
