/*
 * Registers Rescue24Info with no fields listed and gives ShowLevelSuccess a NOT_BUILT body.
 */
#include "engine/core/Fault.h"
#include "game/events/rescue24/Rescue24Info.h"

FIELDS(Rescue24Info);
void Rescue24Info::ShowLevelSuccess() { NOT_BUILT(); }
