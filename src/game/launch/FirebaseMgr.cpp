/*
 * Brings up the cloud services and guards access to them. InitCrashlitics makes the one set-up
 * call; its answer fixes the ready or error state, starts fault reports, analytics and the
 * document database, tells the caller waiting in Init, and then fetches the remote config. The
 * query functions at the end check the ready state, so before set-up, or after it failed, they
 * answer with false or nothing.
 */
#include "game/core/FirebaseMgr.h"

#include "engine/core/Time.h"
#include "game/core/AnswerRoute.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/player/PlayerData.h"
#include "services/Services.h"
#include "services/analytics/Analytics.h"
#include "services/consent/ConsentService.h"
#include "services/core/ServiceLink.h"
#include "services/crash/CrashReports.h"
#include "services/documents/DocumentDatabase.h"
#include "services/jobs/EmbeddedJobs.h"

namespace FirebaseMgr {
namespace {

// Both this and isError are false until set-up has answered, then exactly one is true; IsInited
// relies on that.
bool isReady = false;
bool isError = false;
bool isFirestoreReady = false;
bool isRemoteInited = false;
bool isRemoteCfgActivated = false;
// Stays 0 until a fetch succeeds, which is how IsRemoteCfgFetched tells.
double remoteCfgFetchedTime = 0;
// Holds a single caller: a second Init before the answer replaces the first.
Callback<bool> waitingForSetUp;

void InitFetchData() {
    DebugEx::LogErrorFormat("InitFetchData : {0}", TimeU::Now());
    for (const auto& [key, value] : Services::Get().remoteConfig->Values()) {
        DebugEx::LogErrorFormat("remote data key:{0} value:{1}", key, value.text);
    }
    remoteCfgFetchedTime = Time::RealNow();
    GameMgr::InitABTestGroups();
    InitAdLTVRemoteCfg();
}

// Runs when activation answers, whether it worked or not; only isRemoteCfgActivated tells the two
// apart. The advert settings are read again here because activation can change the values
// InitFetchData saw.
void OnRemoteActivated(const Status& activation) {
    isRemoteCfgActivated = activation.Ok();
    DebugEx::LogErrorFormat("Remote data loaded and ready for use. Last fetch time {0}.", remoteCfgFetchedTime);
    InitAdLTVRemoteCfg();
    GameMgr::ABTestGroups_OnRemote();
}

void FetchComplete_ActiveRemoteConfig(const Status& fetch) {
    DebugEx::LogErrorFormat("FetchComplete_ActiveRemoteConfig : {0}", TimeU::Now());
    if (fetch.Ok()) {
        Services::Get().remoteConfig->Activate(&OnRemoteActivated);
        // Does not wait for the activation's answer; OnRemoteActivated does the part that depends
        // on it.
        return InitFetchData();
    }
    if (fetch.outcome == Outcome::Cancelled) return DebugEx::LogError("Retrieval hasn't finished.");
    DebugEx::LogErrorFormat("{0} was unsuccessful\n{1}: {2}", "FetchComplete_ActiveRemoteConfig", "LastFetchStatus",
                            fetch.error);
}

void CheckRemote() {
    // The exchange makes the fetch a one-time step, and a failed one is not tried again from here.
    if (std::exchange(isRemoteInited, true)) return;
    DebugEx::LogErrorFormat("fetch remote data : {0}", TimeU::Now());
    RemoteConfig& remote = *Services::Get().remoteConfig;
    remote.SetDefault("test_local", "local0");
    remote.Fetch(&FetchComplete_ActiveRemoteConfig);
}

bool CheckDocumentDatabase() {
    // An empty reason means the database can be used; otherwise it is both logged and sent as a
    // non-fatal report.
    const std::string reason = AnswerRoute::Documents()->Check();
    if (reason.empty()) return true;
    const std::string message = "The document database is unavailable: " + reason;
    DebugEx::LogError(message);
    LogException(message);
    return false;
}

// Faults are recorded on any thread.
void ReportFault(const std::string& fault) {
    // The report is posted to the main thread, so LogException reads isReady and the services
    // there and not on the thread that failed.
    MainThread::Post(Unowned([fault] { LogException(fault); }));
}

void StartAnalytics() {
    const Services& services = Services::Get();
    // An earlier refusal holds from the first event on, not only once the adverts have passed it on again.
    if (services.consent->CanRequestAds() && !services.consent->IsGranted()) {
        services.analytics->SetConsent({false, false, false, false});
    }
    services.analytics->SetCollectionEnabled(true);
}

// The order matters: isReady is set first because LogException, used by the database check and the
// fault reporter, does nothing without it.
void OnDependenciesChecked(const Status& status) {
    isReady = status.Ok();
    isError = !isReady;
    if (isReady) {
        DebugEx::LogErrorFormat("initCrashlitics is ready : {0}", TimeU::Now());
        Faults::SetReporter(&ReportFault);
        StartAnalytics();
        // A failed database check leaves isReady true, so analytics and remote config still work
        // while IsFirestoreReady answers false.
        isFirestoreReady = isFirestoreReady || CheckDocumentDatabase();
        // Alone, the game's own databases are the world: their jobs run here.
        if (isFirestoreReady && Services::Get().settings.server.empty()) EmbeddedJobs::Start(&TimeU::Now);
    } else {
        DebugEx::LogErrorFormat("The cloud services are unavailable: {0}", status.error);
    }
    // The slot is emptied before the call, so the waiting caller is told only once. The remote
    // fetch starts after it has been told.
    Guard("cloud set-up", [] { std::exchange(waitingForSetUp, nullptr)(isReady); });
    if (isReady) CheckRemote();
}

}

void InitCrashlitics() {
    DebugEx::LogErrorFormat("initCrashlitics : {0}", TimeU::Now());
    // Does nothing once set-up has answered, whether it succeeded or failed.
    if (!IsInited()) ServiceLink::Call(Service::Cloud, Finished(&OnDependenciesChecked), [] { return Status(); });
}

void Init(Callback<bool> callback) {
    // After set-up the callback is answered on the spot, with false if it failed; before that it
    // is kept for OnDependenciesChecked.
    if (IsInited()) return callback(isReady);
    waitingForSetUp = std::move(callback);
}

bool IsInited() { return isReady || isError; }
bool IsReady() { return isReady; }
bool IsFirestoreReady() { return isReady && isFirestoreReady; }
bool ServerDrawsGroups() { return !Services::Get().settings.server.empty(); }
bool IsRemoteCfgFetched() { return isReady && remoteCfgFetchedTime > 0; }
bool IsRemoteCfgActivated() { return isReady && isRemoteCfgActivated; }

std::optional<RemoteValue> FindRemoteValue(std::string_view key) {
    // Values is not touched before set-up succeeds. The caller gets a copy, so it holds no pointer
    // into the config.
    const RemoteValue* value = isReady ? Services::Get().remoteConfig->Values().Find(key) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

std::optional<std::string> GetRemoteValue(std::string_view key, bool requireRemoteSource) {
    const std::optional<RemoteValue> value = FindRemoteValue(key);
    // With requireRemoteSource, a value that did not come from the server, such as a local
    // default, counts as missing.
    if (!value || (requireRemoteSource && value->source != RemoteSource::RemoteValue)) return std::nullopt;
    return value->text;
}

void LogError(std::string_view message) {
    if (isReady) Services::Get().crashReports->Log(message);
}

void LogException(std::string_view message) {
    if (isReady) Services::Get().crashReports->ReportNonFatal(message);
}

void SetUserId(bool isChangeId) {
    // The account id is only meaningful once the user data is loaded, so an earlier call sets
    // nothing and has to be made again.
    if (!isReady || !GameMgr::isLoadUserData) return;
    Analytics& analytics = *Services::Get().analytics;
    // On a change of account the old id is cleared before the new one is set.
    if (isChangeId) analytics.SetUserId("");
    analytics.SetUserId(PlayerData::AccountId());
}

}
