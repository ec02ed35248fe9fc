/*
 * Names the record's fields and hands the whole record to PlayerData.
 */
#include "game/shop/GoldShopData.h"

#include "game/player/PlayerData.h"

FIELDS(GoldShopData, FIELD(ProductList), FIELD(StateFlag), FIELD(NextUpdateTime));

void GoldShopData::SaveData() { PlayerData::SetGoldShopData(*this); }
