/*
 * Defines ItemUseAlert members whose bodies consist of NOT_BUILT() alone.
 */
#include "engine/core/Fault.h"
#include "game/level/flow/ItemUseAlert.h"

FIELDS(ItemUseAlert);
void ItemUseAlert::PreLoad(ResQueue&) { NOT_BUILT(); }
void ItemUseAlert::SetData(Ref<LevelBoosterButton>) { NOT_BUILT(); }
