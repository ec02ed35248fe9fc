/*
 * Writes log lines and errors into one journal, each as a JSON line keyed "log" or "error", as
 * long as the service's link conditions let it. Both kinds pass through Write, which appends at
 * once, without the service's delay.
 */
#include "services/crash/CrashReports.h"

#include "services/core/Journal.h"
#include "services/core/ServiceLink.h"

namespace {

// The star takes in the ".1" predecessor too. The journal changes files by the maxBytes given to
// MakeFileCrashReports, not by the figure in this row.
const DataFolder::Entry& kCrashJournal = DataFolder::Declare({
    .path = "services/crashes.jsonl*",
    .kind = DataFolder::Kind::Journal,
    .holds = "the crash reports' log lines and errors, one JSON line each",
    .writer =
        "the embedded crash reports, a line at a time; at half its allowance it replaces its one predecessor (.1)",
    .maxBytes = int64_t{64} << 20,
    .missing = "begun anew at the next line",
    .damaged = "set aside, and begun anew; a line it cannot take is dropped",
    .unwritable = "its lines are dropped: records never stop the game",
});

class FileCrashReports final : public CrashReports {
public:
    explicit FileCrashReports(Journal journal) : journal(std::move(journal)) {}

    void Log(std::string_view message) override { Write("log", message); }

    // An error that comes back every frame would push everything else out of the file.
    void ReportNonFatal(std::string_view message) override {
        // Only the error just before is compared: A, A, B, A is written as A, B, A.
        if (std::exchange(lastError, message) != message) Write("error", message);
    }

private:
    void Write(const char* kind, std::string_view message) {
        if (ServiceLink::Check(Service::CrashReports).Ok()) journal.Append({{kind, message}});
    }

    Journal journal;
    std::string lastError;
};

}

std::shared_ptr<CrashReports> MakeFileCrashReports(const std::string& folder, int maxBytes) {
    return std::make_shared<FileCrashReports>(Journal(kCrashJournal, folder + "/crashes.jsonl", maxBytes));
}
