/*
 * Gives the climb window's Preload and SetOpenType bodies that do nothing but invoke NOT_BUILT().
 */
#include "engine/core/Fault.h"
#include "game/events/dream_adventure/DreamAdventureAlert.h"

FIELDS(DreamAdventureAlert);
void DreamAdventureAlert::Preload(ResQueue&, DreamAdventureOpenType) { NOT_BUILT(); }
void DreamAdventureAlert::SetOpenType(DreamAdventureOpenType) { NOT_BUILT(); }
