// The game's gate to the cloud services: their start-up, analytics, crash reports, remote values and the cloud save.
// Until they are ready, and when they have failed, a call does nothing or answers false.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Value.h"
#include "services/remote_config/RemoteConfig.h"

namespace FirebaseMgr {

using Parameters = OrderedMap<std::string, std::string>;

// Starts the set-up, and after it the run's one fetch of the remote values.
void InitCrashlitics();
// Answers when the set-up has ended. Only the latest caller is kept waiting.
void Init(Callback<bool> callback);

// Ready or failed.
bool IsInited();
bool IsReady();
// Whether the document database may be used.
bool IsFirestoreReady();
// Whether a server draws the groups the cups, the level pass and the team events rank in. A group it drew ranks its
// player first though nobody else joined; alone, the game's own databases draw every group of one, which ranks the
// player against no one.
bool ServerDrawsGroups();
bool IsRemoteCfgFetched();
bool IsRemoteCfgActivated();
// Nothing when the key is absent or the services are not ready.
std::optional<RemoteValue> FindRemoteValue(std::string_view key);
// Its text. With requireRemoteSource, a default counts as absent.
std::optional<std::string> GetRemoteValue(std::string_view key, bool requireRemoteSource = false);

// Adds a line to the crash-reporting log.
void LogError(std::string_view message);
// Reports an error that the game survived.
void LogException(std::string_view message);

// Tells the analytics service the player's account id.
void SetUserId(bool isChangeId);
// The value is a text or a number. An empty key sends no parameter, and an empty text sends -1.
void RuvEvent(std::string_view eventName, std::string_view paramKey, const Value& paramValue);
void RuvEvent(std::string_view eventName, const Parameters& parameters);

// Revenue in US dollars. The first two are called for each advert.
void LogAdLTV_OneDay_Top(double currValue);
void LogADValueThreshold_D7(double dValue);
void Market_IAPrevenue(double priceUSD);

// The advert revenue that the best-earning players reach.
inline double AdLTV_OneDay_Top10Percent = 10;
inline double AdLTV_OneDay_Top20Percent = 10;
inline double AdLTV_OneDay_Top30Percent = 10;
inline double AdLTV_OneDay_Top40Percent = 10;
inline double AdLTV_OneDay_Top50Percent = 10;
void InitAdLTVRemoteCfg();

// Whether the cloud last refused this install the player's save: another install holds it, or a server no longer
// knows the install (its credential was lost there), and only a sign-in can entitle it again.
bool IsCloudSaveRefused();

// Answers false after 10 s without a confirmation. Never answers while a developer looks at another account's save.
void SaveToServer(const std::string& accountId, const ValueMap& save, Callback<bool> complete);
// Answers with whether the read succeeded, and the save: empty when the account has none.
void LoadFromServer(const std::string& accountId, Callback<bool, const ValueMap&> complete);
// Answers whether the cloud save is gone; a viewed test account is never deleted, and answers false.
void DeletToServer(const std::string& accountId, Callback<bool> done = {});
void Test_SaveData();
void Test_LoadData();

}
