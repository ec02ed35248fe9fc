#include "engine/core/Fault.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/ProfileItemData.h"

void ProfileItemData::AddProfileItem(int) { NOT_BUILT(); }
void ProfileItemData::CheckLadderRankBadge() { NOT_BUILT(); }

FIELDS(PlayerProfileAlert);
void PlayerProfileAlert::Show(int, int) { NOT_BUILT(); }
