// The two kinds of loading trouble that go to crash reporting, each at most once in ten minutes.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace ResU {

// Never thrown. Its stack trace names the code that asked for the asset, which is long gone when the load ends.
class ResourceReport : public std::runtime_error {
public:
    ResourceReport(const std::string& message, std::string_view frameClass, std::source_location caller);
    std::string stackTrace;
};

struct RemoteLoadRequiredException : ResourceReport {
    RemoteLoadRequiredException(const std::string& message, std::source_location caller)
        : ResourceReport(message, "SyntheticRemoteLoadRequired", caller) {}
};

struct SpriteLoadFailedException : ResourceReport {
    SpriteLoadFailedException(std::string_view tag, std::string_view path, std::source_location caller);
};

// Marks remote content that was loaded before its download agent had fetched it.
void ReportIfNeedRemoteLoad(std::string_view path, std::string_view from, int64_t downloadedBytes,
                            std::source_location caller);
void ReportSpriteLoadFailed(std::string_view tag, std::string_view path, bool spriteMissing,
                            std::source_location caller);
std::string BuildResourceReportStackTrace(std::string_view frameClass, std::string_view callerFile,
                                          std::string_view callerMember, int callerLine);

} // namespace ResU
