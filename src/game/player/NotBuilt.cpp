/*
 * Gives two of PlayerServer's test functions bodies that only invoke NOT_BUILT.
 */
#include "engine/core/Fault.h"
#include "game/player/PlayerServer.h"

void PlayerServer::Test_SaveData() { NOT_BUILT(); }
void PlayerServer::Test_LoadData() { NOT_BUILT(); }
