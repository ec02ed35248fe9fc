#include "game/social/TeamHelper.h"
#include "engine/core/Fault.h"

void TeamHelper::UpdateUserData(bool, bool) { NOT_BUILT(); }
