// Searches in the config tables that several modules share.
#pragma once

#include "game/config/PlayerTables.h"
#include "game/core/kinds/ItemId.h"

namespace ConfigsU {

// Null for an item that needs no unlocking.
UnlockItemVo* GetUnlockItemVoByItemId(int itemId);

}

namespace ConfigParseU {

// What a new player starts with; 0 for an item that is not listed. Throws when the setting is malformed.
int ParseNewPlayerDefaultData(ItemId itemId);

}
