/*
 * Defines the same Show(int, int) as PlayerProfileAlert.cpp, so a program links one or the other.
 */
#include "engine/core/Fault.h"
#include "game/profile/PlayerProfileAlert.h"

FIELDS(PlayerProfileAlert);
void PlayerProfileAlert::Show(int, int) { NOT_BUILT(); }
