#include "services/analytics/Analytics.h"

#include "engine/core/Json.h"
#include "engine/storage/Files.h"
#include "services/core/Journal.h"
#include "services/core/ServiceLink.h"

namespace {

class FileAnalytics final : public Analytics {
public:
    explicit FileAnalytics(Journal journal) : journal(std::move(journal)) {}

    void SetCollectionEnabled(bool enabled) override { isEnabled = enabled; }
    void SetConsent(const AnalyticsConsent& consent) override { mayStore = consent.analyticsStorage; }
    void SetUserId(std::string_view id) override { userId = id; }

    void LogEvent(std::string_view name, const ValueMap& parameters) override {
        if (!isEnabled || !mayStore || !ServiceLink::Check(Service::Analytics).Ok()) return;
        journal.Append({{"event", name}, {"parameters", parameters}, {"user", userId}});
    }

private:
    Journal journal;
    std::string userId;
    bool isEnabled = false;
    bool mayStore = true;
};

// Every install is its own doing: there are no campaigns.
class FileAttribution final : public Attribution {
public:
    FileAttribution(const std::string& folder, int maxBytes)
        : journal(folder + "/attribution.jsonl", maxBytes), installMark(folder + "/attributed") {}

    void Start(const AttributionOptions&, Answered<std::string> conversionData) override {
        ServiceLink::Call(Service::Attribution, conversionData, [mark = installMark] {
            const bool isFirstLaunch = !Files::Exists(mark);
            if (isFirstLaunch) Files::Write(mark, "", Files::Sync::Fast);
            return Json::Print(ValueMap{{"is_first_launch", isFirstLaunch}, {"af_status", "Organic"}});
        });
    }

    void SendEvent(std::string_view name, const ValueMap& values) override {
        if (ServiceLink::Check(Service::Attribution).Ok()) journal.Append({{"event", name}, {"parameters", values}});
    }

private:
    Journal journal;
    std::string installMark;
};

}

std::shared_ptr<Analytics> MakeFileAnalytics(const std::string& folder, int maxBytes) {
    return std::make_shared<FileAnalytics>(Journal(folder + "/analytics.jsonl", maxBytes));
}

std::shared_ptr<Attribution> MakeFileAttribution(const std::string& folder, int maxBytes) {
    return std::make_shared<FileAttribution>(folder, maxBytes);
}
