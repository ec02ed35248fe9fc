// The player's team and their record in the backend.
#pragma once

namespace TeamHelper {

void UpdateUserData(bool isUpdateRank, bool isAddLadderItem);

}
