#include "engine/core/Fault.h"
#include "game/profile/ProfileItemData.h"

void ProfileItemData::AddProfileItem(int) { NOT_BUILT(); }
void ProfileItemData::CheckLadderRankBadge() { NOT_BUILT(); }
