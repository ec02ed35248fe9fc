// The addresses, keys and unit ids of a deployment: settings.json in the data folder (docs/SETTINGS.md).
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/OrderedMap.h"

// How the house network treats one advert unit.
struct AdScript {
    bool fill = true;
    bool show = true;
    double price = 0.01;   // US dollars an impression
    float loadTime = 0;    // seconds
    float lifetime = 3600; // seconds from loaded to expired

    RECORD(AdScript);
};

struct ServiceSettings {
    // The shared server, "ws://host:port" or "wss://host:port"; without it the embedded databases and sign-in serve.
    std::string server;
    // A PEM certificate that vouches for a wss:// server besides the system's own, for one with a certificate of its
    // own making.
    std::string serverCertificate;
    std::string contentPrimary;
    std::string contentAlternate;
    std::string timeUrl;
    std::string storeUrl;
    // The pages that the about window opens.
    std::string privacyUrl = "https://larkbloom.example/PrivacyPolicy.html";
    std::string termsUrl = "https://larkbloom.example/TermsOfUse.html";
    // Where the settings' support button writes to.
    std::string supportMail = "support@larkbloom.example";
    std::string remoteConfigFile = "remote_config.json";
    std::string signInClientId;
    std::string attributionDevKey;
    std::string attributionAppId;
    int journalBytes = 1 << 20;
    // Typed as the player's name, opens the debug console where the remote configuration allows it.
    std::string debugConsoleCode = "-QZ vomp";
    OrderedMap<std::string, std::string> advertIds;
    OrderedMap<std::string, AdScript> advertScripts;

    // Whatever is wrong is named in the log and keeps its default.
    static ServiceSettings Parse(std::string_view json);

    // A unit, application or test-device id by the game's name for it, which is also its default.
    std::string AdvertId(std::string_view name) const { return advertIds.ValueOr(name, std::string(name)); }

    RECORD(ServiceSettings);
};
