// The player's team and their record in the backend.
#pragma once

#include "engine/core/Callback.h"

namespace TeamHelper {

void UpdateUserData(bool isUpdateRank, bool isAddLadderItem);
// Starts collecting the lives that team mates sent.
void AddFreeLives(Callback<> callback = {});
// Hands out the cards that team mates gave.
void AddFreeCards();
// Fetches a team into the local team cache, unless the cache holds it already.
void GetTeamInfo(int teamId);

}
