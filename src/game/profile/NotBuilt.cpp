#include "engine/core/Fault.h"
#include "game/profile/ProfileItemData.h"
#include "game/profile/SettingAlert.h"

void ProfileItemData::AddProfileItem(int) { NOT_BUILT(); }
void ProfileItemData::CheckLadderRankBadge() { NOT_BUILT(); }

FIELDS(SettingAlert);
void SettingAlert::PreLoad(ResQueue*) { NOT_BUILT(); }
