// Hosts the routines that load and replace the player's save, so that they outlive any scene.
#pragma once

#include "game/core/Singleton.h"
#include "game/player/PlayerServer.h"

class DataMgr final : public Singleton<DataMgr> {
public:
    static void SaveData_ToServer() { PlayerServer::SaveData_ToServer(); }
    static void ForceUse_ServerReplaceLocal(Callback<> callback = {});

    COMPONENT(DataMgr, Singleton<DataMgr>);
};
