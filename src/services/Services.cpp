#include "services/Services.h"

#include "engine/assets/BundleProvider.h"
#include "engine/core/Log.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "services/adverts/AdNetwork.h"
#include "services/analytics/Analytics.h"
#include "services/auth/LocalAccounts.h"
#include "services/consent/ConsentService.h"
#include "services/crash/CrashReports.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/remote_config/RemoteConfig.h"
#include "services/store/Store.h"
#include "services/time/TimeService.h"

namespace {

std::string InDataFolder(const std::string& path) {
    return path.starts_with('/') ? path : Os::DataFolder() + "/" + path;
}

void UseContentBases(const ServiceSettings& settings) {
    const auto trimmed = [](const std::string& base) { return base.substr(0, base.find_last_not_of('/') + 1); };
    if (!settings.contentPrimary.empty()) BundleProvider::PrimaryBase() = trimmed(settings.contentPrimary);
    if (!settings.contentAlternate.empty()) BundleProvider::AlternateBase() = trimmed(settings.contentAlternate);
}

Services* MakeEmbeddedServices() {
    const ServiceSettings settings = ServiceSettings::Parse(Files::Read(InDataFolder("settings.json")).value_or("{}"));
    const std::string folder = InDataFolder("services");
    try {
        Files::CreateFolder(folder);
    } catch (const std::exception& error) {
        Log::Warning("The services have no folder: {0}", error.what());
    }

    UseContentBases(settings);
    if (!TimeService::Current()) TimeService::Current() = MakeTimeService(settings.timeUrl);
    const auto accounts = std::make_shared<LocalAccounts>(folder + "/accounts.db", folder + "/credential");
    return new Services{
        .settings = settings,
        .documents = MakeSqliteDocuments(folder + "/documents.db", std::bind_front(&LocalAccounts::Allows, accounts)),
        .realtime = MakeSqliteRealtime(folder + "/realtime.db"),
        .signIn = accounts,
        .remoteConfig = MakeFileRemoteConfig(InDataFolder(settings.remoteConfigFile), folder + "/remote_values.json"),
        .analytics = MakeFileAnalytics(folder, settings.journalBytes),
        .attribution = MakeFileAttribution(folder, settings.journalBytes),
        .crashReports = MakeFileCrashReports(folder, settings.journalBytes),
        .store = MakeFreeStore(),
        .adverts = MakeHouseAdNetwork(),
        .consent = std::make_shared<LocalConsent>(),
    };
}

}

Services& Services::Get() {
    static Services* const services = MakeEmbeddedServices();
    return *services;
}
