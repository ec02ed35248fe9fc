#include "services/core/ServiceSettings.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

FIELDS(AdScript, FIELD(fill), FIELD(show), FIELD(price), FIELD(loadTime), FIELD(lifetime));
FIELDS(ServiceSettings, FIELD(contentPrimary), FIELD(contentAlternate), FIELD(timeUrl), FIELD(storeUrl),
       FIELD(privacyUrl), FIELD(termsUrl), FIELD(remoteConfigFile), FIELD(signInClientId), FIELD(attributionDevKey),
       FIELD(attributionAppId), FIELD(journalBytes), FIELD(debugConsoleCode), FIELD(advertIds), FIELD(advertScripts));

namespace {

constexpr int kSmallestJournal = 4096;

bool IsWebAddress(const std::string& url) {
    return url.empty() || url.starts_with("https://") || url.starts_with("http://");
}

bool IsWebOrFileAddress(const std::string& url) { return IsWebAddress(url) || url.starts_with("file://"); }

bool AreSettingsSound(const ServiceSettings& settings) {
    return settings.journalBytes >= kSmallestJournal && !settings.remoteConfigFile.empty() &&
           IsWebOrFileAddress(settings.contentPrimary) && IsWebOrFileAddress(settings.contentAlternate) &&
           IsWebOrFileAddress(settings.timeUrl) && IsWebAddress(settings.storeUrl) &&
           IsWebAddress(settings.privacyUrl) && IsWebAddress(settings.termsUrl);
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
