#include "engine/core/Fault.h"
#include "game/social/TeamHelper.h"

void TeamHelper::UpdateUserData(bool, bool) { NOT_BUILT(); }
void TeamHelper::AddFreeLives(Callback<>) { NOT_BUILT(); }
