#include "services/remote_config/RemoteConfig.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "services/core/ServiceLink.h"

namespace {

template <class T>
std::optional<T> WarnUnlessRead(const std::string& key, std::optional<T> value) {
    if (!value) Log::Warning("The remote value \"{0}\" is malformed; its default is used", key);
    return value;
}

// Nothing when the file is there but holds no JSON object.
std::optional<ValueMap> ReadRemoteValues(const std::string& file) {
    if (!Files::Exists(file)) return ValueMap();
    const std::optional<Value> root = Json::Parse(Files::Read(file).value_or(""));
    if (root && root->IsMap()) return root->AsMap();
    Log::Warning("{0} is not a JSON object, and is ignored", file);
    return std::nullopt;
}

class FileRemoteConfig final : public RemoteConfig, public std::enable_shared_from_this<FileRemoteConfig> {
public:
    FileRemoteConfig(std::string source, std::string cache)
        : sourceFile(std::move(source)), cacheFile(std::move(cache)) {
        active = ReadRemoteValues(cacheFile).value_or(ValueMap());
        Combine();
    }

    void SetDefault(std::string_view key, std::string text) override {
        defaults[key] = std::move(text);
        Combine();
    }

    void Fetch(Finished done) override {
        ServiceLink::Call(Service::RemoteConfig, done, [self = shared_from_this()] {
            self->fetched = ReadRemoteValues(self->sourceFile);
            return self->fetched ? Status() : Status::Faulted("the configuration is malformed");
        });
    }

    // The values change at once; only keeping them for later runs takes time.
    void Activate(Finished done) override {
        const bool isChanged = fetched && *fetched != active;
        if (isChanged) {
            active = *fetched;
            Combine();
        }
        ServiceLink::Call(Service::RemoteConfig, done, [self = shared_from_this(), isChanged] {
            if (isChanged) Files::Write(self->cacheFile, Json::Print(self->active), Files::Sync::Fast);
            return Status();
        });
    }

    const OrderedMap<std::string, RemoteValue>& Values() const override { return values; }

private:
    void Combine() {
        values.clear();
        for (const auto& [key, text] : defaults) values[key] = {key, text, RemoteSource::DefaultValue};
        for (const auto& [key, value] : active) {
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
    return WarnUnlessRead<bool>(key, std::nullopt);
}

std::shared_ptr<RemoteConfig> MakeFileRemoteConfig(std::string sourceFile, std::string cacheFile) {
    return std::make_shared<FileRemoteConfig>(std::move(sourceFile), std::move(cacheFile));
}
