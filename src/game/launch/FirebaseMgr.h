// The cloud services: crash reports, remote configuration and the cloud save.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Value.h"

namespace FirebaseMgr {

// Starts the set-up.
void InitCrashlitics();
// Answers once, when the set-up has ended, with whether the services can be used.
void Init(Callback<bool> callback);
// Whether the set-up has ended, and whether it ended well.
bool IsInited();
bool IsReady();
bool IsRemoteCfgFetched();
bool IsRemoteCfgActivated();
// Nothing while the services are down, or when the key is absent or, with requireRemoteSource, only has a default.
std::optional<std::string> GetRemoteValue(std::string_view key, bool requireRemoteSource = false);

// Reports an error that the game survived.
void LogException(std::string_view message);
// Tells the analytics service the player's account id.
void SetUserId(bool isChangeId);

void SaveToServer(const std::string& accountId, const ValueMap& save, Callback<bool> complete);
// Answers with whether the read succeeded, and the save: empty when the account has none.
void LoadFromServer(const std::string& accountId, Callback<bool, const ValueMap&> complete);
void DeletToServer(const std::string& accountId);
void Test_SaveData();
void Test_LoadData();

}
