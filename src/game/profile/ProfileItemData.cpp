#include "game/profile/ProfileItemData.h"

#include "game/player/PlayerData.h"

FIELDS(ProfileItemData, FIELD(itemList));

void ProfileItemData::SaveData() { PlayerData::SetProfileData(*this); }
