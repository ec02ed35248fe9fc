/*
 * Starts the server's replacement of the local save as a routine on the singleton.
 */
#include "game/player/DataMgr.h"

FIELDS(DataMgr);

void DataMgr::ForceUse_ServerReplaceLocal(Callback<> callback) {
    Instance()->StartRoutine(PlayerServer::ForceUse_ServerReplaceLocal(std::move(callback)));
}
