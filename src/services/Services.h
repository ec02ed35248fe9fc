// The outside world, as the game sees it: Services::Get().store->Purchase(...). Each service starts as its embedded
// default, which needs no account and no network; a deployment or a test puts its own in that place.
#pragma once

#include "services/core/ServiceSettings.h"

#include <memory>

class AccountPresenter;
class AdNetwork;
class AdPresenter;
class Analytics;
class Attribution;
class ConsentPresenter;
class ConsentService;
class CrashReports;
class DocumentDatabase;
class RealtimeDatabase;
class RemoteConfig;
class SignInService;
class Store;
class StorePresenter;

// The screens of the embedded services. What needs one that is missing fails.
struct Presenters {
    std::shared_ptr<AccountPresenter> accounts;
    std::shared_ptr<StorePresenter> store;
    std::shared_ptr<ConsentPresenter> consent;
    std::shared_ptr<AdPresenter> adverts;
};

struct Services {
    // Made on first use, from the settings in the data folder.
    static Services& Get();
    // The services once they are made; nothing before, and asking makes none.
    static Services* IfMade();
    // Before the first Get: play against that server ("ws://host:port"), whatever the settings say.
    static void UseServer(std::string address);

    ServiceSettings settings;
    Presenters presenters;

    std::shared_ptr<DocumentDatabase> documents;
    std::shared_ptr<RealtimeDatabase> realtime;
    // The way in of the jobs that a server runs on its own (boards, recommendations, the starter population, and the
    // other players of a test or a lab scene): in the embedded default, handles on the same files whose requests are
    // not judged by the rules. None with a server, which runs its jobs itself.
    std::shared_ptr<DocumentDatabase> jobDocuments;
    std::shared_ptr<RealtimeDatabase> jobRealtime;
    std::shared_ptr<SignInService> signIn;
    std::shared_ptr<RemoteConfig> remoteConfig;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<Attribution> attribution;
    std::shared_ptr<CrashReports> crashReports;
    std::shared_ptr<Store> store;
    std::shared_ptr<AdNetwork> adverts;
    std::shared_ptr<ConsentService> consent;
};
