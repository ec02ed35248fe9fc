// Where the game reports what happens, and where an install came from. The embedded forms write to files and send
// nothing.
#pragma once

#include "engine/core/Value.h"
#include "services/core/Result.h"

struct AnalyticsConsent {
    bool analyticsStorage = true;
    bool adStorage = true;
    bool adUserData = true;
    bool adPersonalization = true;
};

class Analytics {
public:
    static constexpr const char* kValueParameter = "value";
    static constexpr const char* kCurrencyParameter = "currency";

    virtual ~Analytics() = default;

    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetConsent(const AnalyticsConsent& consent) = 0;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void LogEvent(std::string_view name, const ValueMap& parameters) = 0;
};

struct AttributionOptions {
    std::string devKey;
    std::string appId;
    bool debug = false;
};

class Attribution {
public:
    virtual ~Attribution() = default;

    // The conversion data is the text of a JSON object.
    virtual void Start(const AttributionOptions& options, Answered<std::string> conversionData) = 0;
    virtual void SendEvent(std::string_view name, const ValueMap& values) = 0;
};

std::shared_ptr<Analytics> MakeFileAnalytics(const std::string& folder, int maxBytes);
std::shared_ptr<Attribution> MakeFileAttribution(const std::string& folder, int maxBytes);
