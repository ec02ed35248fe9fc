#include "game/events/ladder/LadderData.h"
#include "engine/core/Fault.h"

void LadderData::AddLadderItemCount(int) { NOT_BUILT(); }
