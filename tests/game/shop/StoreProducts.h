// The store's products and what each pays, made from the tables as the launch makes them: for a test that sells on a
// bare stage, or one whose tables changed after the launch.
#pragma once

#include "game/config/ConfigMgr.h"
#include "game/shop/IapMgr.h"

inline void MakeTheStoresProducts() {
    ConfigMgr::Instance()->iapConfig.ReloadConfig();
    ConfigMgr::Instance()->iapConfig.InitRewards();
    IapMgr::InitCfg();
}
