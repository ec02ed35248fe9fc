/*
 * Builds reports of remote loads and failed sprites, logs them and passes some on to crash
 * reporting. Both report functions write to the local log first; SendWhenDue then drops a report
 * that comes too early for its kind. The stack trace is text put together from the caller's source
 * location.
 */
#include "game/resources/ResourceReports.h"

#include "engine/assets/BundleProvider.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "game/core/DebugEx.h"
#include "game/core/FirebaseMgr.h"

namespace ResU {

namespace {

constexpr double kSecondsBetweenReports = 600;

double nextRemoteLoadReportTime = 0;
double nextSpriteLoadFailedReportTime = 0;

// The reference picks the timer, so one kind of report does not hold back the other. The timers
// start at 0, which lets the first report through; one sent at 100 blocks its kind until 700.
void SendWhenDue(double& nextTime, const ResourceReport& report) {
    if (Time::RealNow() < nextTime) return;
    nextTime = Time::RealNow() + kSecondsBetweenReports;
    FirebaseMgr::LogException(Format("{0}\n{1}", report.what(), report.stackTrace));
}

// "void Shop::Open(int)" gives "Open".
std::string_view MemberOf(std::string_view signature) {
    const std::string_view name = signature.substr(0, signature.rfind('('));
    // With no separator found, npos + 1 wraps to 0 and the whole name is kept.
    return name.substr(name.find_last_of(": ") + 1);
}

} // namespace

ResourceReport::ResourceReport(const std::string& message, std::string_view frameClass, std::source_location caller)
    : std::runtime_error(message),
      stackTrace(BuildResourceReportStackTrace(frameClass, caller.file_name(), MemberOf(caller.function_name()),
                                               int(caller.line()))) {}

SpriteLoadFailedException::SpriteLoadFailedException(std::string_view tag, std::string_view path,
                                                     std::source_location caller)
    : ResourceReport(Format("{0} Path:{1}", tag, path), "SyntheticSpriteLoadFailure", caller) {}

// The try block spans the whole function, so a standard exception raised while reporting is logged
// here and does not reach the loading code.
void ReportIfNeedRemoteLoad(std::string_view path, std::string_view from, int64_t downloadedBytes,
                            std::source_location caller) try {
    if (!Strings::Contains(path, "_remote/") || downloadedBytes < 1) return;
    const std::string message = Format("需要远程加载 from:{0} Path:{1} Size:{2}", from, path, downloadedBytes);
    DebugEx::LogError(message);
    SendWhenDue(nextRemoteLoadReportTime, RemoteLoadRequiredException(message, caller));
} catch (const std::exception& error) {
    DebugEx::LogErrorFormat("ReportIfNeedRemoteLoad Path:{0} Ex:{1}", path, error.what());
}

void ReportSpriteLoadFailed(std::string_view tag, std::string_view path, bool spriteMissing,
                            std::source_location caller) {
    const SpriteLoadFailedException report(tag, path, caller);
    DebugEx::LogError(report);
    if (spriteMissing) SendWhenDue(nextSpriteLoadFailedReportTime, report);
}

std::string BuildResourceReportStackTrace(std::string_view frameClass, std::string_view callerFile,
                                          std::string_view callerMember, int callerLine) {
    std::string trace = BundleProvider::UseCachedBundleFiles ? "  at BundleProvider.UseCachedBundleFiles ()\n" : "";
    trace += Format("  at ResU.{0} ()", frameClass);
    if (callerFile.empty() || callerMember.empty()) return trace;
    const std::string file = Strings::Replace(callerFile, "\\", "/");
    const std::string name = file.substr(file.rfind('/') + 1);
    // For "Src\Shop.cpp", "Open" and 12 the last frame reads "at Shop.Open () (at
    // Src/Shop.cpp:12)".
    return trace + Format("\n  at {0}.{1} () (at {2}:{3})", name.substr(0, name.rfind('.')), callerMember, file,
                          std::max(0, callerLine));
}

} // namespace ResU
