#include "services/crash/CrashReports.h"

#include "services/core/Journal.h"
#include "services/core/ServiceLink.h"

namespace {

class FileCrashReports final : public CrashReports {
public:
    explicit FileCrashReports(Journal journal) : journal(std::move(journal)) {}

    void Log(std::string_view message) override { Write("log", message); }

    // An error that comes back every frame would push everything else out of the file.
    void ReportNonFatal(std::string_view message) override {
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
    return std::make_shared<FileCrashReports>(Journal(folder + "/crashes.jsonl", maxBytes));
}
