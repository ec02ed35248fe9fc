// Collects the errors that the game survived.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class CrashReports {
public:
    virtual ~CrashReports() = default;

    // A line that goes with the reports that follow.
    virtual void Log(std::string_view message) = 0;
    virtual void ReportNonFatal(std::string_view message) = 0;
};

std::shared_ptr<CrashReports> MakeFileCrashReports(const std::string& folder, int maxBytes);
