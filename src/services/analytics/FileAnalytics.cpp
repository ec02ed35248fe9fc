/*
 * Appends analytics and attribution events as JSON lines to two journals under the folder given to
 * the factories at the end. Each event first asks the service link of its own service, and is
 * dropped, not queued, when that refuses. Analytics also obeys a collection switch and a consent
 * flag, while attribution has neither. Attribution keeps an empty mark file beside its journal,
 * whose presence tells a later launch from the first.
 */
#include "services/analytics/Analytics.h"

#include "engine/core/Json.h"
#include "engine/storage/DataFolder.h"
#include "services/core/Journal.h"
#include "services/core/ServiceLink.h"

namespace {

// The star lets one entry cover both the live journal and its .1 predecessor. The limit is 64 <<
// 20 = 67,108,864 bytes, but the journal itself works with the maxBytes handed to the factory.
const DataFolder::Entry& kAnalyticsJournal = DataFolder::Declare({
    .path = "services/analytics.jsonl*",
    .kind = DataFolder::Kind::Journal,
    .holds = "the analytics events, one JSON line each",
    .writer = "the embedded analytics, a line at a time; at half its allowance it replaces its one predecessor (.1)",
    .maxBytes = int64_t{64} << 20,
    .missing = "begun anew at the next line",
    .damaged = "set aside, and begun anew; a line it cannot take is dropped",
    .unwritable = "its lines are dropped: records never stop the game",
});

const DataFolder::Entry& kAttributionJournal = DataFolder::Declare({
    .path = "services/attribution.jsonl*",
    .kind = DataFolder::Kind::Journal,
    .holds = "the attribution events, one JSON line each",
    .writer = "the embedded attribution, a line at a time; at half its allowance it replaces its one predecessor (.1)",
    .maxBytes = int64_t{64} << 20,
    .missing = "begun anew at the next line",
    .damaged = "set aside, and begun anew; a line it cannot take is dropped",
    .unwritable = "its lines are dropped: records never stop the game",
});

const DataFolder::Entry& kAttributedMark = DataFolder::Declare({
    .path = "services/attributed",
    .holds = "nothing: the mark that the install was attributed once",
    .writer = "the embedded attribution, at the first launch",
    .maxBytes = 4096,
    .missing = "the next launch counts as the install's first for attribution",
    .damaged = "set aside, and then as when missing",
    .unwritable = "nothing changes",
});

class FileAnalytics final : public Analytics {
public:
    explicit FileAnalytics(Journal journal) : journal(std::move(journal)) {}

    void SetCollectionEnabled(bool enabled) override { isEnabled = enabled; }
    // Only analyticsStorage matters here; the three advertising choices change nothing in what is
    // written.
    void SetConsent(const AnalyticsConsent& consent) override { mayStore = consent.analyticsStorage; }
    void SetUserId(std::string_view id) override { userId = id; }

    void LogEvent(std::string_view name, const ValueMap& parameters) override {
        // All three conditions must hold at the moment of the call: an event refused now is not
        // written later, when consent or the link returns.
        if (!isEnabled || !mayStore || !ServiceLink::Check(Service::Analytics).Ok()) return;
        journal.Append({{"event", name}, {"parameters", parameters}, {"user", userId}});
    }

private:
    Journal journal;
    std::string userId;
    // Starts off, so events are dropped until SetCollectionEnabled(true), though storage consent
    // starts as given.
    bool isEnabled = false;
    bool mayStore = true;
};

// Every install is its own doing: there are no campaigns.
class FileAttribution final : public Attribution {
public:
    FileAttribution(const std::string& folder, int maxBytes)
        : journal(kAttributionJournal, folder + "/attribution.jsonl", maxBytes), installMark(folder + "/attributed") {}

    void Start(const AttributionOptions&, Answered<std::string> conversionData) override {
        // The lambda takes its own copy of the mark's path, so it does not need this object to be
        // alive when it runs.
        ServiceLink::Call(Service::Attribution, conversionData, [mark = installMark] {
            // Must be asked before the mark is written below, or every launch would look like a
            // later one.
            const bool isFirstLaunch =
                DataFolder::ClearPlace(kAttributedMark, mark).obstacle != DataFolder::Obstacle::None;
            // Only the file's existence counts, so its content is empty. If the write fails, the
            // next launch reports is_first_launch as true again.
            if (isFirstLaunch) DataFolder::Write(kAttributedMark, mark, "", Files::Sync::Fast);
            return Json::Print(ValueMap{{"is_first_launch", isFirstLaunch}, {"af_status", "Organic"}});
        });
    }

    // Does not depend on Start having been called.
    void SendEvent(std::string_view name, const ValueMap& values) override {
        if (ServiceLink::Check(Service::Attribution).Ok()) journal.Append({{"event", name}, {"parameters", values}});
    }

private:
    Journal journal;
    std::string installMark;
};

}

std::shared_ptr<Analytics> MakeFileAnalytics(const std::string& folder, int maxBytes) {
    return std::make_shared<FileAnalytics>(Journal(kAnalyticsJournal, folder + "/analytics.jsonl", maxBytes));
}

// The mark lives in this folder, so a different folder makes the install count as new.
std::shared_ptr<Attribution> MakeFileAttribution(const std::string& folder, int maxBytes) {
    return std::make_shared<FileAttribution>(folder, maxBytes);
}
