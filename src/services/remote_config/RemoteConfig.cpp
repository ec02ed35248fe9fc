/*
 * Serves operator-set values from a JSON file, laid over the defaults that the game sets. A launch
 * begins with the values kept in the cache file; Fetch reads the source file into a holding place,
 * and Activate makes that the active set and writes it to the cache. Readers see neither until
 * Combine has merged the defaults and the active set into one table of texts, which the typed
 * readers at the end parse on demand.
 */
#include "services/remote_config/RemoteConfig.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/DataFolder.h"
#include "services/core/ServiceLink.h"

#include <cmath>
#include <limits>

namespace {

// A remote configuration of a few hundred keys is some tens of kilobytes.
const DataFolder::Entry& kRemoteConfigFile = DataFolder::Declare({
    .path = "remote_config.json",
    .holds = "the remote values that the embedded remote configuration serves, as the operator wrote them",
    .writer = "the operator (or a test); never the game",
    .maxBytes = int64_t{4} << 20,
    .missing = "no remote values: the game runs on its defaults and the values kept from the last fetch",
    .damaged = "set aside (what is no JSON object is only ignored); then as when missing",
    .unwritable = "nothing changes: the game only reads it",
});

const DataFolder::Entry& kRemoteValuesFile = DataFolder::Declare({
    .path = "services/remote_values.json",
    .holds = "the remote values last fetched and activated, for the next launch to begin with",
    .writer = "the embedded remote configuration, when an activation changes them",
    .maxBytes = int64_t{4} << 20,
    .missing = "the launch begins on the defaults, until the fetch of this launch",
    .damaged = "set aside; then as when missing",
    .unwritable = "the values are not kept for the next launch; this one has them",
});

// Passes the parsed value through unchanged; when it is empty the caller gets nothing and must
// supply the fallback itself.
template <class T>
std::optional<T> WarnUnlessRead(const std::string& key, std::optional<T> value) {
    if (!value) Log::Warning("The remote value \"{0}\" is malformed; its default is used", key);
    return value;
}

// Nothing when the file is there but holds no JSON object.
std::optional<ValueMap> ReadRemoteValues(const DataFolder::Entry& entry, const std::string& file) {
    std::string aside;
    const std::optional<std::string> text = DataFolder::Read(entry, file, &aside);
    // A missing file counts as an empty set, but one that was set aside as damaged gives nothing,
    // so Fetch can report the second as a fault and not the first.
    if (!text) return aside.empty() ? std::optional(ValueMap()) : std::nullopt;
    // A number beyond what a real holds is read as the largest one, where it would throw away every value beside it.
    std::vector<std::string> beyondReach;
    const std::optional<Value> root = Json::Parse(*text, beyondReach);
    for (const std::string& number : beyondReach)
        Log::Warning("{0} holds the number {1}, beyond what a number can hold; it is read as {2}", file, number,
                     FormatNumber(std::copysign(std::numeric_limits<double>::max(), number.starts_with('-') ? -1 : 1)));
    if (root && root->IsMap()) return root->AsMap();
    Log::Warning("{0} is not a JSON object, and is ignored", file);
    return std::nullopt;
}

// Must be owned by a shared_ptr: Fetch and Activate call shared_from_this so that the object
// outlives their pending work.
class FileRemoteConfig final : public RemoteConfig, public std::enable_shared_from_this<FileRemoteConfig> {
public:
    FileRemoteConfig(std::string source, std::string cache)
        : sourceFile(std::move(source)), cacheFile(std::move(cache)) {
        active = ReadRemoteValues(kRemoteValuesFile, cacheFile).value_or(ValueMap());
        Combine();
    }

    void SetDefault(std::string_view key, std::string text) override {
        defaults[key] = std::move(text);
        Combine();
    }

    void Fetch(Finished done) override {
        ServiceLink::Call(Service::RemoteConfig, done, [self = shared_from_this()] {
            // A malformed file also clears what an earlier fetch brought, so a later Activate
            // leaves the active values as they are.
            self->fetched = ReadRemoteValues(kRemoteConfigFile, self->sourceFile);
            return self->fetched ? Status() : Status::Faulted("the configuration is malformed");
        });
    }

    // The values change at once; only keeping them for later runs takes time.
    void Activate(Finished done) override {
        // An empty set counts as a change too: with {"a": 1} active and the source file gone,
        // activating drops "a" back to its default.
        const bool isChanged = fetched && *fetched != active;
        if (isChanged) {
            active = *fetched;
            Combine();
        }
        // The flag is captured because active already equals fetched by now, so comparing them
        // again inside the work would find no change to write.
        ServiceLink::Call(Service::RemoteConfig, done, [self = shared_from_this(), isChanged] {
            if (isChanged)
                DataFolder::Write(kRemoteValuesFile, self->cacheFile, Json::Print(self->active), Files::Sync::Fast);
            return Status();
        });
    }

    // Combine refills this map, so don't hold on to an entry across SetDefault or Activate.
    const OrderedMap<std::string, RemoteValue>& Values() const override { return values; }

private:
    void Combine() {
        values.clear();
        for (const auto& [key, text] : defaults) values[key] = {key, text, RemoteSource::DefaultValue};
        for (const auto& [key, value] : active) {
            // A remote null leaves the default standing: with default "5", a remote 8 replaces it,
            // while null keeps "5" marked as DefaultValue.
            if (!value.IsNull()) values[key] = {key, ToText(value), RemoteSource::RemoteValue};
        }
    }

    std::string sourceFile;
    std::string cacheFile;
    OrderedMap<std::string, std::string> defaults;
    std::optional<ValueMap> fetched;
    ValueMap active;
    OrderedMap<std::string, RemoteValue> values;
};

}

std::optional<int> RemoteValue::AsInteger() const { return WarnUnlessRead(key, Strings::ParseInt(text)); }

std::optional<double> RemoteValue::AsDouble() const { return WarnUnlessRead(key, Strings::ParseDouble(text)); }

std::optional<bool> RemoteValue::AsBool() const {
    if (Strings::EqualsIgnoringCase(text, "true") || text == "1") return true;
    if (Strings::EqualsIgnoringCase(text, "false") || text == "0") return false;
    // Any other text, such as "yes" or an empty one, is malformed. The type is spelled out because
    // nullopt alone does not tell the template what T is.
    return WarnUnlessRead<bool>(key, std::nullopt);
}

std::shared_ptr<RemoteConfig> MakeFileRemoteConfig(std::string sourceFile, std::string cacheFile) {
    return std::make_shared<FileRemoteConfig>(std::move(sourceFile), std::move(cacheFile));
}
