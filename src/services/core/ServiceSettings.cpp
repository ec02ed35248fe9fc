#include "services/core/ServiceSettings.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "services/remote/RemoteLink.h"

#include <algorithm>
#include <cctype>

FIELDS(AdScript, FIELD(fill), FIELD(show), FIELD(price), FIELD(loadTime), FIELD(lifetime));
FIELDS(ServiceSettings, FIELD(server), FIELD(serverCertificate), FIELD(contentPrimary), FIELD(contentAlternate),
       FIELD(timeUrl), FIELD(storeUrl), FIELD(privacyUrl), FIELD(termsUrl), FIELD(supportMail), FIELD(remoteConfigFile),
       FIELD(signInClientId), FIELD(attributionDevKey), FIELD(attributionAppId), FIELD(journalBytes),
       FIELD(debugConsoleCode), FIELD(advertIds), FIELD(advertScripts));

namespace {

constexpr int kSmallestJournal = 4096;

// A web address whose path climbs nowhere: "https://cdn.example/../x" would leave the folder it names.
bool IsWebAddress(const std::string& url) {
    if (url.empty()) return true;
    if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
    const std::string_view path = std::string_view(url).substr(url.find("//") + 2);
    return path.find("/../") == std::string_view::npos && !path.ends_with("/..") &&
           path.find('\\') == std::string_view::npos;
}

// One address, and nothing that could add a header, a second address or a subject to the mail link it goes into.
bool IsMailAddress(const std::string& address) {
    const auto allowed = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               std::string_view("._-+@").find(c) != std::string_view::npos;
    };
    const size_t at = address.find('@');
    return at > 0 && at != std::string::npos && at + 1 < address.size() &&
           address.find('@', at + 1) == std::string::npos && std::ranges::all_of(address, allowed);
}

// A plain name in the data folder, or a whole path of the player's choosing; never a climb out of the data folder.
bool IsDataFileName(const std::string& name) {
    return name.starts_with('/') ? name.find("/../") == std::string::npos && !name.ends_with("/..")
                                 : Files::IsSingleSegment(name);
}

bool AreSettingsSound(const ServiceSettings& settings) {
    return settings.journalBytes >= kSmallestJournal && IsDataFileName(settings.remoteConfigFile) &&
           (settings.server.empty() || RemoteLink::IsAddress(settings.server)) &&
           IsWebAddress(settings.contentPrimary) && IsWebAddress(settings.contentAlternate) &&
           IsWebAddress(settings.timeUrl) && IsWebAddress(settings.storeUrl) && IsWebAddress(settings.privacyUrl) &&
           IsWebAddress(settings.termsUrl) && IsMailAddress(settings.supportMail);
}

// The members of each script are settings too, and a misspelt one would otherwise do nothing without a word.
void WarnOfUnknownScriptMembers(const Value& scripts) {
    if (!scripts.IsMap()) return;
    for (const auto& [unit, script] : scripts.AsMap()) {
        if (!script.IsMap()) continue;
        AdScript known;
        for (const auto& [member, value] : script.AsMap()) {
            if (!AdScript::StaticClass().FindField(&known, member))
                Log::Warning("settings.json: there is no setting \"advertScripts.{0}.{1}\"", unit, member);
        }
    }
}

}

ServiceSettings ServiceSettings::Parse(std::string_view json) {
    ServiceSettings settings;
    const std::optional<Value> root = Json::Parse(json);
    if (!root || !root->IsMap()) {
        Log::Warning("settings.json is not a JSON object; the defaults are used");
        return settings;
    }
    for (const auto& [key, value] : root->AsMap()) {
        ServiceSettings changed = settings;
        const BoundField field = StaticClass().FindField(&changed, key);
        if (!field) {
            Log::Warning("settings.json: there is no setting \"{0}\"", key);
        } else if (!value.IsNull() && Json::FromValue(field.Type(), field.Address(), value) &&
                   AreSettingsSound(changed)) {
            settings = std::move(changed);
            if (key == "advertScripts") WarnOfUnknownScriptMembers(value);
        } else {
            Log::Warning("settings.json: \"{0}\" has a bad value; its default is used", key);
        }
    }
    return settings;
}
