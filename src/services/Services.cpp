/*
 * Builds the one Services object of the process on the first Get, from the settings file in the
 * data folder. Documents, realtime and sign-in go through one remote link when a server address is
 * set, and otherwise work on local database files under the embedded rules; the other services are
 * made the same way in both cases. UseServer has to come before that first Get, because its
 * address is read only while the services are made.
 */
#include "services/Services.h"

#include "engine/assets/BundleProvider.h"
#include "engine/core/Log.h"
#include "engine/os/Os.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "services/adverts/AdNetwork.h"
#include "services/analytics/Analytics.h"
#include "services/auth/LocalAccounts.h"
#include "services/consent/ConsentService.h"
#include "services/crash/CrashReports.h"
#include "services/jobs/Population.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/remote/RemoteLink.h"
#include "services/remote_config/RemoteConfig.h"
#include "services/rules/EmbeddedRules.h"
#include "services/store/Store.h"
#include "services/time/TimeService.h"

namespace {

const DataFolder::Entry& kSettingsFile = DataFolder::Declare({
    .path = "settings.json",
    .holds = "the operator's settings: the server, the content's addresses, the time service and the rest",
    .writer = "the operator (or a test, or the lab); never the game",
    .maxBytes = 1 << 20,
    .missing = "the built-in settings: the embedded services, no server",
    .damaged = "set aside when it cannot be read or is too big, then as when missing; a setting that does not parse "
               "keeps its default, and the log names it",
    .unwritable = "nothing changes: the game only reads it",
});

// Empty means no override. As a local static it is constructed on first use, whatever the order in
// which files are initialised.
std::string& ServerOverride() {
    static std::string address;
    return address;
}

std::string InDataFolder(const std::string& path) {
    return path.starts_with('/') ? path : Os::DataFolder() + "/" + path;
}

void UseContentBases(const ServiceSettings& settings) {
    // Drops trailing slashes: "base//" becomes "base". With nothing but slashes, or nothing at
    // all, the search finds no position and the added 1 wraps it to 0, which gives an empty
    // string.
    const auto trimmed = [](const std::string& base) { return base.substr(0, base.find_last_not_of('/') + 1); };
    if (!settings.contentPrimary.empty()) BundleProvider::PrimaryBase() = trimmed(settings.contentPrimary);
    if (!settings.contentAlternate.empty()) BundleProvider::AlternateBase() = trimmed(settings.contentAlternate);
}

Services* MakeEmbeddedServices() {
    ServiceSettings settings =
        ServiceSettings::Parse(DataFolder::Read(kSettingsFile, InDataFolder("settings.json")).value_or("{}"));
    // Has to precede the choice below between server and local files. The address is also kept in
    // the settings handed out.
    if (!ServerOverride().empty()) settings.server = ServerOverride();
    const std::string folder = InDataFolder("services");
    try {
        Files::CreateFolder(folder);
    } catch (const std::exception& error) {
        // Without the folder the making still goes on, with the same paths.
        Log::Warning("The services have no folder: {0}", error.what());
    }

    UseContentBases(settings);
    // A time service put in place before the first Get is kept.
    if (!TimeService::Current()) TimeService::Current() = MakeTimeService(settings.timeUrl);
    auto* services = new Services{
        .settings = settings,
        .remoteConfig = MakeFileRemoteConfig(InDataFolder(settings.remoteConfigFile), folder + "/remote_values.json"),
        .analytics = MakeFileAnalytics(folder, settings.journalBytes),
        .attribution = MakeFileAttribution(folder, settings.journalBytes),
        .crashReports = MakeFileCrashReports(folder, settings.journalBytes),
        .store = MakeFreeStore(folder + "/store.json"),
        .adverts = MakeHouseAdNetwork(),
        .consent = std::make_shared<LocalConsent>(),
    };
    // The three remote services share this link. The job handles stay null on this path.
    if (!settings.server.empty()) {
        const auto link = RemoteLink::Open(settings.server, folder + "/credential", settings.serverCertificate);
        services->documents = MakeRemoteDocuments(link);
        services->realtime = MakeRemoteRealtime(link);
        services->signIn = MakeRemoteAccounts(link);
        return services;
    }
    const auto accounts =
        std::make_shared<LocalAccounts>(folder + "/accounts.db", folder + "/credential", folder + "/documents.db");
    // The same rules as the server's, for a session of the account in use, bounded by the same content.
    UseContentLimits(Rules::CurrentLimits());
    // The accounts and the rules call each other, so each callback holds the other weakly; strong
    // pointers would form a cycle that keeps both alive. Once the accounts are gone, the rules see
    // a default session.
    const auto rules = std::make_shared<EmbeddedRules>([weak = std::weak_ptr(accounts)] {
        const auto accounts = weak.lock();
        return accounts ? accounts->Session() : RuleSession();
    });
    rules->wroteSave = [weak = std::weak_ptr(accounts)](const std::string& account) {
        if (const auto accounts = weak.lock()) accounts->Claim(account);
    };
    accounts->madeAccount = [weak = std::weak_ptr(rules)](const std::string& from, const std::string& made) {
        if (const auto rules = weak.lock()) rules->CarryFigures(from, made);
    };
    services->documents = MakeSqliteDocuments(folder + "/documents.db", rules);
    services->realtime = MakeSqliteRealtime(folder + "/realtime.db", rules);
    // Derived from the handles made just above, so these lines must follow them.
    services->jobDocuments = SqliteDocumentsForJobs(services->documents);
    services->jobRealtime = SqliteRealtimeForJobs(services->realtime);
    services->signIn = accounts;
    return services;
}

}

void Services::UseServer(std::string address) { ServerOverride() = std::move(address); }

namespace {

// Kept apart from the static in Get, so that IfMade can look without setting off the making.
Services*& MadeServices() {
    static Services* services = nullptr;
    return services;
}

}

Services& Services::Get() {
    // The pointer is assigned only after the making returns, so IfMade answers null until then.
    // Nothing called during the making may call Get, which would enter this initialisation again.
    static Services* const services = MadeServices() = MakeEmbeddedServices();
    return *services;
}

Services* Services::IfMade() { return MadeServices(); }
