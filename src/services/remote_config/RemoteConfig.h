// Values that the game's operators can change without a release.
#pragma once

#include "engine/core/OrderedMap.h"
#include "services/core/Result.h"

ENUM(RemoteSource, DefaultValue, RemoteValue);

struct RemoteValue {
    std::string key;
    std::string text;
    RemoteSource source = RemoteSource::DefaultValue;

    // Nothing, and a warning that names the key, when the text is not of that kind.
    std::optional<int> AsInteger() const;
    std::optional<double> AsDouble() const;
    std::optional<bool> AsBool() const;
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    virtual void SetDefault(std::string_view key, std::string text) = 0;
    // Always asks the server. What it brings is not read until it is activated.
    virtual void Fetch(Finished done) = 0;
    virtual void Activate(Finished done) = 0;
    // The values last activated, in this run or an earlier one, over the defaults.
    virtual const OrderedMap<std::string, RemoteValue>& Values() const = 0;
};

// Serves the members of the JSON object in `sourceFile`; without that file there are none.
std::shared_ptr<RemoteConfig> MakeFileRemoteConfig(std::string sourceFile, std::string cacheFile);
