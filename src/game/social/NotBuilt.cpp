#include "engine/core/Fault.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"

void TeamHelper::UpdateUserData(bool, bool) { NOT_BUILT(); }
void TeamHelper::AddFreeLives(Callback<>) { NOT_BUILT(); }
void TeamHelper::AddFreeCards() { NOT_BUILT(); }
void PlayerTeamData::CheckTeamActivityTime() { NOT_BUILT(); }
void PlayerTeamData::AddPassLvCount(int, int, int, int) { NOT_BUILT(); }
void TeamHelper::GetTeamInfo(int) { NOT_BUILT(); }
